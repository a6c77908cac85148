function [source, first] = jpeg_source(files, first, framesize)
% The frames first, first + 1, ... of the JPEG files decoded in this
% process by FRAMEPIPE's threads (libjpeg, as IMREAD decodes them), two,
% which take the frames in turn (see FRAME_TURNS): one keeps up with the
% tracker, two read twice as fast flat out. A thread stops at the first
% frame it cannot decode whole, so that no frame takes another's place;
% IMREAD then reads that frame (see FOLDER_HEADERS).
[lists, depth] = frame_turns(files, first, framesize, 2);
source = pipesource('jpeg', lists, framesize, depth);
end
