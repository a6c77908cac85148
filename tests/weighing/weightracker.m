function T = weightracker(S, halfsides, bins, grids, changes)
% A tracker's state T as its move and weighing read it: the particles S
% (7 x N), an estimate of HALFSIDES [a; b], a model share of BINS^3 random
% values (RAND), the regions' points on grids of GRIDS = [inside ring]
% points a side, as the tracker places them (8 and 12), and the default
% options but those of CHANGES ({name, value, ...}: options, or the
% fields lost, unit).
T.row = struct('x', 1, 'y', 2, 'vx', 3, 'vy', 4, 'a', 5, 'b', 6, 'angle', 7, 'count', 7, 'axes', [5 6]);
T.opt = struct('PositionNoise', 0.1, 'VelocityNoise', 0.05, 'ScaleNoise', 0.03, 'AngleNoise', 0.05, ...
               'TrackAngle', true, 'LostCoast', 0.8, 'Surround', sqrt(2), 'MaxPixels', 1500, ...
               'EvidenceShare', 0.5, 'Lambda', 30);
T.lost = 0;
T.unit = sum(halfsides) / 2;
T.state = [S(1:2, 1); 0; 0; halfsides; 0];
T.S = S;
for k = 1:2:numel(changes)
  if isfield(T.opt, changes{k})
    T.opt.(changes{k}) = changes{k + 1};
  else
    T.(changes{k}) = changes{k + 1};
  end
end
T.model.share = rand(bins ^ 3, 1);
g = (1 - grids(1):2:grids(1) - 1) / grids(1);
[u, v] = meshgrid(g, g);
keep = u .^ 2 + v .^ 2 < 1;
inside = [u(keep)'; v(keep)'];
g = T.opt.Surround * (1 - grids(2):2:grids(2) - 1) / grids(2);
[u, v] = meshgrid(g, g);
keep = abs(u) > 1 | abs(v) > 1;
ring = [u(keep)'; v(keep)'];
n = [size(inside, 2), size(ring, 2)];
T.points.regions = [inside ring];
T.points.extent = max(abs(T.points.regions(:)));
T.points.contrast = [ones(1, n(1)) / n(1), -ones(1, n(2)) / n(2)];
T.points.parts = blkdiag(ones(1, n(1)) / n(1), ones(1, n(2)) / n(2));
end
