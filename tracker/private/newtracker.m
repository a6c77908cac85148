function [T, record] = newtracker(img, box, opt)
% A tracker's state T on its first frame IMG (as TRACKFRAME gives it),
% started from BOX [x y w h] (checked by CHECKBOX) with the parameters OPT
% (TRACKOPTIONS), and the record of this frame (STEPRECORD's row). T holds all
% that the next step needs; see TRACKSTART.
T.opt = opt;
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
E = estimate(view, T.state, [], T);
% The first box is the one given.
E.reach = boxreach(T.state(row.shape));
E.shift = [0; 0];
T.model = E.model;
% The found test's reference: the target likelihood inside the first
% box, where the model is sure to hold the target (see FOLLOWORSEARCH).
T.usual = E.inside;
T.lost = 0;
T.found = T.state(row.shape);
T.unit = sum(T.found(1:2)) / 2;
T.f = view.f;
% The target's speed is unknown at the start, so the velocities spread
% wide, in units of its mean half-side as all spreads (MOVEPARTICLES).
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
% 1/WideShare-th; see WIDESEARCH).
T.wide = [];
if opt.WideShare > 0
  T.wide = unique(round(1:1 / opt.WideShare:N));
end
record = steprecord(T.state, E, 0, row, true);
end

function h = framehistogram(img, f, edges)
% The normalised colour histogram of the whole frame reduced f times.
[rows, cols, ~] = size(img);
image = blockmean(img, f, [1; 1; floor(cols / f); floor(rows / f)]);
h = tintoval(image, [1; 1], [Inf; Inf; 0], 0, edges, edges, edges);
end
