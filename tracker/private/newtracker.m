function [T, record] = newtracker(img, box, opt)
% A tracker's state T on its first frame IMG (as TRACKFRAME gives it),
% started from BOX [x y w h] (checked by CHECKBOX) with the parameters OPT
% (TRACKOPTIONS), and the record of this frame (STEPRECORD's row). T holds all
% that the next step needs; see TRACKSTART.
T.opt = opt;
% The settings of the particles' move and weighing that hold for the whole
% track, made once: WEIGHPARTICLES puts those of each frame before (the
% motion's) or after (the weighing's) them.
T.motion = [opt.PositionNoise, opt.VelocityNoise, opt.ScaleNoise, opt.AngleNoise, opt.TrackAngle, opt.LostCoast];
T.weighing = [opt.Surround; opt.MaxPixels; opt.EvidenceShare; opt.Lambda];
T.row = staterows();
T.edges = colourbins(opt.Bins);
T.points = regionpoints(opt.Surround);
T.framesize = [size(img, 1) size(img, 2)];
T.scale = 1;
T.frame = 1;
row = T.row;
% The estimate: a rectangle (half-sides a, b, angle) that the target
% fills; its inscribed ellipse gives the colour histograms.
T.state = zeros(row.count, 1);
T.state(row.centre) = boxcentre(box)';
T.state(row.shape) = [box(3) / 2; box(4) / 2; 0];
outer = opt.Surround * boxreach(T.state(row.shape));
view = reducedview(img, T.state(row.axes), T.state(row.centre) - outer, T.state(row.centre) + outer, opt.MaxPixels);
% The colours of the whole frame, half of the background (see COLOURMODEL).
T.framecolours = framehistogram(img, view.f, T.edges);
T.frameshare = opt.FrameShare;
E = estimate(view, T.state, T);
% Where the target's colours are common all over the frame (a grey film)
% the frame's share of the background takes the target's own colours for
% background: the model is left with the ring alone when the frame would
% keep less than FrameSeparation of the contrast the ring alone gives.
if T.frameshare > 0 && opt.FrameSeparation > 0
  T.frameshare = 0;
  ring_only = estimate(view, T.state, T);
  if E.contrast < opt.FrameSeparation * ring_only.contrast
    E = ring_only;
  else
    T.frameshare = opt.FrameShare;
  end
end
% The first box is the one given.
E.reach = boxreach(T.state(row.shape));
E.shift = [0; 0];
T.model = E.model;
% The found test's reference: the target likelihood inside the first
% box, where the model is sure to hold the target (see FILTERSTEP).
T.usual = E.inside;
T.contrast = E.contrast;
T.lost = 0;
T.missing = 0;
% The target's speed when last found (FILTERSTEP), unknown at the
% start.
T.speed = 0;
T.found = T.state(row.shape);
T.unit = sum(T.found(1:2)) / 2;
% The arguments of the later frames' TARGETLOOK and MODELBLEND calls that
% stay the same all through the track, built once (FILTERSTEP).
T.look = {T.points.estimate, T.points.means, T.edges, opt.Surround};
T.blend = {opt.Adapt, T.framecolours, T.frameshare};
% The target's speed is unknown at the start, so the velocities spread
% wide, in units of its mean half-side as all spreads (WEIGHPARTICLES).
% With a 'Seed', the tracker draws from generators of its own: seeded
% here, their states kept in T and swapped in for each step (TRACKSTEP),
% the caller's given back as they were.
N = double(opt.Particles);
if isempty(opt.Seed)
  T.generators = [];
  velocities = randn(2, N);
else
  caller = generators(opt.Seed);
  velocities = randn(2, N);
  T.generators = generators(caller);
end
T.S = T.state * ones(1, N);
T.S(row.velocity, :) = T.unit * opt.StartVelocityNoise * velocities;
% The particles placed afresh about the estimate after each draw (every
% 1/WideShare-th; see FILTERSTEP).
T.wide = [];
if opt.WideShare > 0 && (~opt.WideIfDistinct || isdistinct(img, T, E.contrast))
  T.wide = unique(round(1:1 / opt.WideShare:N));
end
record = steprecord(T.state, E, 0, true);
end

function h = framehistogram(img, f, edges)
% The normalised colour histogram of the whole frame reduced f times.
[rows, cols, ~] = size(img);
image = blockmean(img, f, [1; 1; floor(cols / f); floor(rows / f)]);
h = tintoval(image, [1; 1], [Inf; Inf; 0], 0, edges, edges, edges);
end

function yes = isdistinct(img, T, contrast)
% Whether the model ranks the first box above every box of its shape
% about it that the wide particles reach (up to 3 WideSpread half-sides,
% the radius that holds 99% of their draws): 16 directions at 1 to 3
% times that spread, on the first frame. Where a place within reach
% scores as high as the target, the wide particles would take the set
% there on the first frames, before the model has grown on the target.
row = T.row;
angles = (0:15) * pi / 8;
radii = T.opt.WideSpread * T.unit * (1:0.5:3);
[r, a] = meshgrid(radii, angles);
S = T.state * ones(1, numel(r));
S(row.centre, :) = S(row.centre, :) + [r(:)' .* cos(a(:)'); r(:)' .* sin(a(:)')];
outer = T.opt.Surround * boxreach(S(row.shape, :));
view = reducedview(img, T.state(row.axes), min(S(row.centre, :) - outer, [], 2), max(S(row.centre, :) + outer, [], 2), ...
                   T.opt.MaxPixels);
[centres, shapes] = toview(view, S(row.centre, :), S(row.shape, :));
[others, weighed] = regionevidence(view.image, T.model.share, centres, shapes, T.points, T.opt.EvidenceShare);
yes = all(others(weighed) < contrast);
end
