function [source, first] = ffmpeg_source(files, first, framesize)
% The frames first, first + 1, ... of files decoded by ffmpeg processes
% (each decodes JPEG one frame at a time) that take the frames in turn:
% the j-th of P decodes the frames first + j - 1, first + j - 1 + P, ...,
% listed on its standard input for ffmpeg's concat reader. A frame ffmpeg
% fails on ends its process (-xerror) rather than being skipped, so that no
% frame takes another's place; see LONE_FRAME for the frame it stopped at.
frame_bytes = 3 * prod(framesize);
buffer = 64e6;   % the bytes read ahead at most, all processes together
P = max(1, min([4, corecount(), floor(buffer / frame_bytes), numel(files) - first + 1]));
depth = max(1, min(8, floor(buffer / (P * frame_bytes))));
lists = cell(1, P);
for j = 1:P
  lists{j} = concat_list(files(first + j - 1:P:end));
end
source = pipesource(repmat({concat_command()}, 1, P), lists, framesize, depth);
end
