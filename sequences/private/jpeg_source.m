function [source, first] = jpeg_source(files, first, framesize)
% The frames first, first + 1, ... of the JPEG files decoded in this
% process by FRAMEPIPE's threads (libjpeg, as IMREAD decodes them), two,
% which take the frames in turn (see FRAME_TURNS): one keeps up with the
% tracker, two read twice as fast flat out. A thread stops at the first
% frame it cannot decode whole, so that no frame takes another's place;
% IMREAD then reads that frame (see FOLDER_HEADERS). Each thread reads up
% to 4 frames ahead, into arrays FRAMEPIPE makes when it opens (each costs
% a few milliseconds there and saves a copy of every frame); the two
% decode twice as fast as the tracker reads.
[lists, depth] = frame_turns(files, first, framesize, 2);
source = pipesource('jpeg', lists, framesize, min(depth, 4));
end
