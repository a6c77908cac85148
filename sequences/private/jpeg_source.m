function [source, first] = jpeg_source(files, first, framesize)
% The frames first, first + 1, ... of the JPEG files decoded in this
% process by FRAMEPIPE's threads (libjpeg, as IMREAD decodes them), which
% take the frames in turn: the j-th of P decodes the frames first + j - 1,
% first + j - 1 + P, ... A thread stops at the first frame it cannot decode
% whole, so that no frame takes another's place; IMREAD then reads that
% frame (see FOLDER_HEADERS).
frame_bytes = 3 * prod(framesize);
buffer = 64e6;   % the bytes read ahead at most, all threads together
P = max(1, min([2, corecount(), floor(buffer / frame_bytes), numel(files) - first + 1]));
depth = max(1, min(8, floor(buffer / (P * frame_bytes))));
lists = cell(1, P);
for j = 1:P
  lists{j} = files(first + j - 1:P:end);
end
source = pipesource('jpeg', lists, framesize, depth);
end
