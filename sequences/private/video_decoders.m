function source = video_decoders(file, P, framesize, depth)
% The frames of the video file from P ffmpeg processes through FRAMEPIPE
% (see PIPESOURCE): the j-th decodes the whole video and gives the frames
% j, j + P, j + 2P, ... as planes, since turning the frames into planes
% costs more than decoding them. For the videos FRAMEPIPE does not decode
% itself (see VIDEO_SOURCE).
input = {'-v', 'error', '-nostdin', '-i', fileurl(file), '-map', '0:v:0', '-an', '-sn', '-dn'};
commands = cell(1, P);
for j = 1:P
  commands{j} = [ffmpeg_program(), input, ...
                 {'-vf', sprintf('select=eq(mod(n\\,%d)\\,%d),%s', P, j - 1, planes_filter())}, ...
                 {'-fps_mode', 'passthrough', '-f', 'rawvideo', 'pipe:1'}];
end
source = pipesource(commands, repmat({''}, 1, P), framesize, depth);
end
