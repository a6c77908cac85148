function img = lone_frame(file, framesize)
% The frame of file by ffmpeg alone, where a process of several frames
% ended before it (the frame may have been held back when a later one
% failed), else by IMREAD, whose message names the frame it cannot read.
img = [];
if exist('framepipe', 'file') == 3
  source = pipesource({concat_command()}, {concat_list({file})}, framesize, 1);
  img = source.next();
  source.close();
end
if isempty(img)
  img = readframe(file, framesize);
end
end
