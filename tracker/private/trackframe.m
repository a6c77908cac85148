function img = trackframe(frame, framesize, scale)
% FRAME as the tracker works on it: checked to be a rows x cols x 3 (or
% grey rows x cols) image, of FRAMESIZE = [rows cols] unless that is
% empty, and made one of values 0 to 255 in three channels (FRAMEIMAGE),
% times SCALE. uint8 and double frames of three channels pass unchanged.
[rows, cols, channels, beyond] = size(frame);
if channels == 3 && beyond == 1 && isa(frame, 'uint8') && scale == 1 && numel(framesize) == 2 ...
   && rows == framesize(1) && cols == framesize(2) && rows > 0 && cols > 0
  % A reader's frame, passed in one test: each builtin call costs about
  % 10 microseconds in Octave, the checks below a dozen of them.
  img = frame;
  return;
end
if ~(isnumeric(frame) || islogical(frame)) || isempty(frame) || ndims(frame) > 3 || ~any(size(frame, 3) == [1 3])
  error('colourpf:frame', 'The frame must be a rows x cols x 3 (or rows x cols) image');
end
if ~isempty(framesize) && (size(frame, 1) ~= framesize(1) || size(frame, 2) ~= framesize(2))
  error('colourpf:frame', 'The frame is %d x %d pixels, the tracker''s frames are %d x %d', ...
        size(frame, 2), size(frame, 1), framesize(2), framesize(1));
end
img = frameimage(frame);
if scale ~= 1
  img = scale * img;
end
end
