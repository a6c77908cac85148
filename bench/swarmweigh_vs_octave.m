function swarmweigh_vs_octave(build)
%SWARMWEIGH_VS_OCTAVE Time swarmweigh against the same steps in Octave.
%   SWARMWEIGH_VS_OCTAVE(BUILD) times the tracker's move and weighing of
%   its particles as one swarmweigh call (from BUILD/mex, with the normal
%   draws of randn before it, as the tracker makes them) against the same
%   steps written out in Octave (tests/weighing/plainweigh.m, on blockmean
%   and regionmeans), on a 640 x 480 uint8 frame with 300 particles: a
%   small target whose particles stay within the frame, and a tall one
%   (as the cup clip's) whose regions reach past its top and bottom. It
%   prints the median time of seven batches of each, their ratio and
%   whether the two give the same bits.

  here = fileparts(mfilename('fullpath'));
  addpath(fullfile(build, 'mex'));
  addpath(fullfile(here, '..', 'tests', 'weighing'));  % plainweigh
  rand('state', 1);
  [x, y] = meshgrid(1:640, 1:480);
  frame = uint8(cat(3, 128 + 100 * sin(x / 23), 128 + 100 * cos(y / 17), 128 + 80 * sin((x + y) / 31)));
  cases = {'small target', [320; 240], [16; 24], 15; 'tall target', [300; 240], [50; 140], 60};
  fprintf('%-14s %14s %11s %7s %5s\n', 'case', 'swarmweigh ms', 'Octave ms', 'ratio', 'same');
  for k = 1:size(cases, 1)
    [name, centre, halfsides, scatter] = cases{k, :};
    T = tracker(centre, halfsides, scatter, 300);
    calls = 50;
    [ours, theirs] = deal(zeros(1, 7));
    for batch = 1:7
      randn('state', batch);
      tic;
      for c = 1:calls
        [S1, w1, view1] = compiled(frame, T.S, T);
      end
      ours(batch) = toc / calls;
      randn('state', batch);
      tic;
      for c = 1:calls
        [S2, w2, view2] = plainweigh(frame, T.S, T);
      end
      theirs(batch) = toc / calls;
    end
    same = 'yes';
    if ~isequal({S1, w1, view1.image, view1.f, view1.offset}, {S2, w2, view2.image, view2.f, view2.offset})
      same = 'NO';
    end
    fprintf('%-14s %14.3f %11.3f %7.1f %5s\n', name, 1000 * median(ours), 1000 * median(theirs), ...
            median(theirs) / median(ours), same);
  end
end

function [S, w, view] = compiled(img, S, T)
% The tracker's call of swarmweigh.
opt = T.opt;
noise = randn(T.row.count, size(S, 2));
[S, w, view.f, view.offset, view.image] = swarmweigh(img, S, noise, ...
  [T.lost, T.unit, opt.PositionNoise, opt.VelocityNoise, opt.ScaleNoise, opt.AngleNoise, opt.TrackAngle, opt.LostCoast], ...
  [opt.Surround, opt.MaxPixels, opt.EvidenceShare, opt.Lambda, T.state(T.row.a), T.state(T.row.b)], ...
  T.model.share, T.points.regions, T.points.contrast, T.points.parts);
end

function T = tracker(centre, halfsides, scatter, N)
% A tracker's state of N particles about CENTRE, SCATTER pixels apart,
% with the default options and points of 132 a particle.
T.row = struct('x', 1, 'y', 2, 'vx', 3, 'vy', 4, 'a', 5, 'b', 6, 'angle', 7, 'count', 7, 'axes', [5 6]);
T.opt = struct('PositionNoise', 0.1, 'VelocityNoise', 0.05, 'ScaleNoise', 0.03, 'AngleNoise', 0.05, ...
               'TrackAngle', true, 'LostCoast', 0.8, 'Surround', sqrt(2), 'MaxPixels', 1500, ...
               'EvidenceShare', 0.5, 'Lambda', 30);
T.lost = 0;
T.unit = sum(halfsides) / 2;
T.state = [centre; 0; 0; halfsides; 0];
T.S = [centre + scatter * randn(2, N); randn(2, N); halfsides * (0.9 + 0.2 * rand(1, N)); 0.05 * randn(1, N)];
T.model.share = rand(512, 1);
g = (-7:2:7) / 8;
[u, v] = meshgrid(g, g);
keep = u .^ 2 + v .^ 2 < 1;
inside = [u(keep)'; v(keep)'];
g = T.opt.Surround * (-11:2:11) / 12;
[u, v] = meshgrid(g, g);
keep = abs(u) > 1 | abs(v) > 1;
ring = [u(keep)'; v(keep)'];
n = [size(inside, 2), size(ring, 2)];
T.points.regions = [inside ring];
T.points.extent = max(abs(T.points.regions(:)));
T.points.contrast = [ones(1, n(1)) / n(1), -ones(1, n(2)) / n(2)];
T.points.parts = blkdiag(ones(1, n(1)) / n(1), ones(1, n(2)) / n(2));
end
