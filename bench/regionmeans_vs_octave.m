function regionmeans_vs_octave(build)
%REGIONMEANS_VS_OCTAVE Time regionmeans against the vectorised Octave way.
%   REGIONMEANS_VS_OCTAVE(BUILD) times regionmeans, from BUILD/mex, against
%   what a user would write in Octave: the back-projection map of the
%   regions' box (the cells of COLOURBINS, the share of each pixel's cell),
%   sampled at the floor of the placed points and averaged with a matrix
%   product. The cases are the tracker's (a reduced frame of 60 x 60 to
%   120 x 120, B = 8, 300 particles of 132 points and one row of weights;
%   the estimate alone with 164 points and three rows) and a large one
%   (10^5 regions). It prints the median time of seven batches of each,
%   their ratio, whether the two give the same bits, and the time of
%   regionmeans asked for its evidence too, against the means alone.

  addpath(fullfile(build, 'mex'));
  addpath(fullfile(fileparts(mfilename('fullpath')), '..', 'tracker'));  % colourbins
  rand('state', 1);
  regions = grid_points(12, 11, sqrt(2));
  estimate = grid_points(41, 4, sqrt(2));
  cases = {60, 300, regions, 1; 90, 300, regions, 1; 120, 300, regions, 1; ...
           120, 1, estimate, 3; 120, 1e5, regions, 1};
  fprintf('%9s %7s %4s %2s %15s %13s %7s %5s %15s\n', 'image', 'N', 'P', 'M', ...
          'regionmeans ms', 'Octave ms', 'ratio', 'same', 'evidence ratio');
  for k = 1:size(cases, 1)
    [side, N, points, M] = cases{k, :};
    image = round(255 * rand(side, side, 3));
    share = rand(512, 1);
    centres = side * (0.3 + 0.4 * rand(2, N));
    shapes = [side * (0.05 + 0.1 * rand(2, N)); 0.6 * rand(1, N) - 0.3];
    weights = rand(M, size(points, 2));
    weights = weights ./ sum(weights, 2);
    calls = max(1, round(2e6 / (N * size(points, 2))));
    [ours, theirs, with_evidence] = deal(zeros(1, 7));
    for batch = 1:7
      tic;
      for c = 1:calls
        means = regionmeans(image, share, centres, shapes, points, weights);
      end
      ours(batch) = toc / calls;
      tic;
      for c = 1:calls
        [means, evidence] = regionmeans(image, share, centres, shapes, points, weights);
      end
      with_evidence(batch) = toc / calls;
      tic;
      for c = 1:calls
        sampled = by_the_map(image, share, centres, shapes, points, weights);
      end
      theirs(batch) = toc / calls;
    end
    same = 'yes';
    if ~isequal(means, sampled)
      if max(abs(means(:) - sampled(:))) > 1e-12 * max(abs(sampled(:)))
        error('regionmeans_vs_octave: the two ways give different means');
      end
      same = 'last bits';  % a BLAS that sums the product in another order
    end
    fprintf('%4d x %-3d %7d %4d %2d %15.3f %13.3f %7.1f %5s %15.2f\n', side, side, N, ...
            size(points, 2), M, 1000 * median(ours), 1000 * median(theirs), ...
            median(theirs) / median(ours), same, median(with_evidence) / median(ours));
  end
end

function means = by_the_map(image, share, centres, shapes, points, weights)
% The map over the regions' box, then its values at the points.
[rows, cols, ~] = size(image);
ac = shapes(1, :) .* cos(shapes(3, :));
as = shapes(1, :) .* sin(shapes(3, :));
bc = shapes(2, :) .* cos(shapes(3, :));
bs = shapes(2, :) .* sin(shapes(3, :));
x = floor((centres(1, :) + 0.5) + (points(1, :)' * ac - points(2, :)' * bs));
y = floor((centres(2, :) + 0.5) + (points(1, :)' * as + points(2, :)' * bc));
x0 = max(min(x(:)), 1);
x1 = min(max(x(:)), cols);
y0 = max(min(y(:)), 1);
y1 = min(max(y(:)), rows);
[~, cells] = colourbins(round(numel(share) ^ (1 / 3)), image(y0:y1, x0:x1, :));
map = zeros(size(cells));
map(cells > 0) = share(cells(cells > 0));
inside = x >= x0 & x <= x1 & y >= y0 & y <= y1;
values = zeros(size(x));
values(inside) = map((y(inside) - y0 + 1) + (y1 - y0 + 1) * (x(inside) - x0));
means = weights * values;
end

function points = grid_points(across, down, reach)
% Points on a grid over the rectangle and its ring out to REACH times it,
% as many as the tracker places (132 a particle, 164 for the estimate).
[u, v] = meshgrid(linspace(-reach, reach, across), linspace(-reach, reach, down));
points = [u(:)'; v(:)'];
end
