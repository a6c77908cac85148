function [source, first] = jpeg_source(files, first, framesize)
% The frames first, first + 1, ... of the JPEG files decoded in this
% process by FRAMEPIPE's threads (libjpeg, as IMREAD decodes them), two,
% no more than the machine's cores, which take the frames in turn (see
% FRAME_TURNS): four read faster alone but took cores from the tracker's
% own threads, so that the tracking with them was slower. A thread stops
% at the first frame it cannot decode whole, so that no frame takes
% another's place; IMREAD then reads that frame (see FOLDER_HEADERS). The
% threads read 8 frames ahead together (at most 4 each), into arrays
% FRAMEPIPE makes when it opens (each costs a millisecond or two there
% and saves a copy of every frame).
[lists, depth] = frame_turns(files, first, framesize, 2);
source = pipesource('jpeg', lists, framesize, min([depth, 4, max(2, floor(8 / numel(lists)))]));
end
