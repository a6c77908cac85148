function seq = newsequence(name, count, framesize, read, varargin)
%NEWSEQUENCE A sequence struct: SEQ = NEWSEQUENCE(NAME, COUNT, [ROWS COLS], READ, NAME, VALUE, ...).
% The sequence struct the tracker reads its frames from:
%   name             text naming the frames in messages and the summary
%   count            number of frames K
%   size             [rows cols] of every frame
%   read             function of the frame number k (1 to K) giving a
%                    rows x cols x 3 image, values 0 to 255: uint8 or
%                    double
%   box              the initial box [x y w h], or [] when unknown
%   truth            K x 4 ground-truth boxes, or [] when unknown
%   close            function that releases the frames (a video's pipe)
%   prepare_seconds  time spent before the first frame could be read
% The optional NAME, VALUE pairs set box, truth, close and prepare_seconds;
% those not set are [], [], a function that does nothing, and 0.
%
% See also OPENSEQUENCE, CHECKSEQUENCE, COLOURTRACK.
seq.name = name;
seq.count = count;
seq.size = framesize;
seq.read = read;
seq.box = [];
seq.truth = [];
seq.close = @() [];
seq.prepare_seconds = 0;
for k = 1:2:numel(varargin)
  seq.(varargin{k}) = varargin{k + 1};
end
end
