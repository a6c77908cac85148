function [T, box, info] = trackstep(T, frame)
%TRACKSTEP Follow a tracker's object into the next frame.
%   [T, BOX] = TRACKSTEP(T, FRAME) moves the tracker T (from TRACKSTART or
%   the TRACKSTEP before) on to the image FRAME, the next frame after the
%   one it last saw, and returns its new state T and the object's box BOX
%   = [x y w h] in FRAME (1-based, top-left corner, a 1 x 4 double row).
%   [T, BOX, INFO] = TRACKSTEP(T, FRAME) also returns the frame's record
%   INFO, the struct of one row of COLOURTRACK's INFO: centre (1 x 2),
%   axes (1 x 2, half-sides a and b), angle, rho, contrast, spread,
%   factor, velocity (1 x 2), likelihood, found and box (BOX).
%
%   FRAME is an image of the first frame's rows and columns, of any of the
%   types TRACKSTART takes. A step does one frame of COLOURTRACK's filter:
%   it moves the particles, weighs them on the frame, takes their weighted
%   mean as the estimate, decides whether the target is found there (the
%   model then follows it) or lost (the particles then search wider), and
%   draws the next set of particles. Keep the T it returns.
%
%   A seeded tracker (TRACKSTART's 'Seed') draws from generators of its
%   own, whose states T holds: the step swaps them in and the caller's
%   back out, so the same T and FRAME give the same box bit for bit
%   whatever was drawn in between, and the caller's RAND, RANDN and
%   LOTSTATE are after the step as they were before it. Without a seed the
%   step draws from the generators as they stand.
%
%   Example: a live camera, frame by frame, with your own reader (here
%   grabframe, any function that gives the camera's latest image).
%     frame = grabframe();
%     T = trackstart(frame, [120 80 40 30]);
%     while true
%       frame = grabframe();
%       [T, box, info] = trackstep(T, frame);
%       fprintf('box %g %g %g %g, spread %.1f px\n', box, info.spread);
%     end
%   TRACKSTART's help has a loop over MATLAB's WEBCAM and one over a video
%   (OPENSEQUENCE, which reads it through VIDEOSTREAM).
%
%   See also TRACKSTART, COLOURTRACK.

if nargin < 2
  error('colourpf:track', 'Usage: [T, box, info] = trackstep(T, frame)');
end
if ~isstruct(T) || ~isscalar(T) || ~all(isfield(T, {'S', 'state', 'model', 'framesize', 'scale', 'generators'}))
  error('colourpf:track', 'The first input must be a tracker''s state T from trackstart or trackstep');
end
img = trackframe(frame, T.framesize, T.scale);
if isempty(T.generators)
  [T, record] = filterstep(T, img);
else
  % The tracker's own generators for the step; the caller's come back
  % after it, also when it fails.
  caller = generators(T.generators);
  try
    [T, record] = filterstep(T, img);
  catch err
    generators(caller);
    rethrow(err);
  end
  T.generators = generators(caller);
end
info = recordfields(record);
info.found = info.found ~= 0;
box = info.box;
end
