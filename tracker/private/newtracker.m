function [T, info] = newtracker(img, box, opt)
% A tracker's state T on its first frame IMG (as TRACKFRAME gives it),
% started from BOX [x y w h] (checked by CHECKBOX) with the parameters OPT
% (TRACKOPTIONS), and the record of this frame (STEPRECORD). T holds all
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
view = reducedview(img, T.state(row.axes), T.state(row.centre), opt.Surround * boxreach(T.state(row.shape)), ...
                   opt.MaxPixels);
E = estimate(view, T.state, [], T);
% The first box is the one given.
E.reach = boxreach(T.state(row.shape));
T.model = E.model;
T.usual = E.inside;
T.lost = 0;
T.found = T.state(row.shape);
T.f = view.f;
% The target's speed is unknown at the start, so the velocities spread
% wide (in pixels of the reduced frame, as the noise; see MOVEPARTICLES).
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
T.S(row.velocity, :) = view.f * opt.StartVelocityNoise * velocities;
info = steprecord(T.state, E, 0, row);
end
