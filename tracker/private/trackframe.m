function img = trackframe(frame, framesize, scale)
% FRAME as the tracker works on it: checked to be a rows x cols x 3 (or
% grey rows x cols) image, of FRAMESIZE = [rows cols] unless that is
% empty, and made one of values 0 to 255 in three channels (FRAMEIMAGE),
% times SCALE. uint8 and double frames of three channels pass unchanged.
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
