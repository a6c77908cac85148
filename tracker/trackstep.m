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
%   draws the next set of particles. Keep the T it returns: a step from an
%   old T does that frame again from there.
%
%   Example: a live camera, frame by frame, with your own reader (here
%   grabframe, any function that gives the camera's latest image).
%     frame = grabframe();
%     T = trackstart(frame, [120 80 40 30]);
%     while true
%       frame = grabframe();
%       [T, box, info] = trackstep(T, frame);
%       if info.contrast < 0.2
%         disp('target not seen in this frame');
%       end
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
  [T, info] = step(T, img);
else
  % A seeded tracker draws from its own generators, the caller's are
  % given back after the step, however it ends.
  caller = generators(T.generators);
  try
    [T, info] = step(T, img);
  catch err
    generators(caller);
    rethrow(err);
  end
  T.generators = generators(caller);
end
box = info.box;
end

function [T, info] = step(T, img)
T.S = moveparticles(T.S, T.row, T.opt, T.lost, T.unit);
[w, view] = weighparticles(img, T);
[T.state, Pcov] = swarmstat(T.S, w);
spread = sqrt(Pcov(1, 1) + Pcov(2, 2));
E = estimate(view, T.state, T.model, T);
T = followorsearch(T, E, view, img);
T.S = widesearch(T.S(:, lotdraw(w)), T);
T.f = view.f;
T.frame = T.frame + 1;
info = steprecord(T.state, E, spread, T.row, T.lost == 0);
end
