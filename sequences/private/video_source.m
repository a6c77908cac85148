function [source, framesize, count] = video_source(file)
% The frames of the video file decoded in this process by VIDEOPIPE (on
% two threads that take them in turn, see PIPESOURCE), its size as shown
% and its count of coded frames; source is [] where VIDEOPIPE does not
% decode them (a display matrix turns or flips them, or libavcodec has no
% decoder for them), for ffmpeg to decode (VIDEO_DECODERS). A file that
% cannot be read, has no video stream or holds no frames is refused, as
% PROBE_VIDEO words it.
[ids, facts, reason] = videopipe(nul_ended({file}));
if facts(5) == 1
  error('colourpf:sequence', 'Cannot read the video %s: %s', file, ...
        first_line(toolmessage(native2unicode(reason, 'UTF-8')), 'libavformat gave no reason'));
elseif facts(5) == 2
  error('colourpf:sequence', 'The file %s has no video stream', file);
end
framesize = facts(1:2);
count = facts(3);
if count < 1 || any(framesize < 1)
  for id = ids
    videopipe('close', id);
  end
  error('colourpf:sequence', 'The video %s holds no frames', file);
end
source = [];
if ~isempty(ids)
  source = pipesource(ids, {}, framesize, 0, @videopipe);
end
end
