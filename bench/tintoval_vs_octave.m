function tintoval_vs_octave(build)
%TINTOVAL_VS_OCTAVE Time tintoval against vectorised Octave code.
%   TINTOVAL_VS_OCTAVE(BUILD) times tintoval, from BUILD/mex, against the
%   same histograms computed in vectorised Octave (bounding box, mask,
%   lookup, accumarray), on one 480 x 640 image of random pixel values with
%   500 ellipses, and prints the ratio.

  addpath(fullfile(build, 'mex'));

  rand('seed', 1);
  rows = 480;
  columns = 640;
  regions = 500;
  img = floor(256 * rand(rows, columns, 3));
  centres = [31 + (columns - 62) * rand(1, regions); 31 + (rows - 62) * rand(1, regions)];
  shapes = [20 + 10 * rand(1, regions); 15 + 10 * rand(1, regions); zeros(1, regions)];
  E = 0:32:256;

  H = tintoval(img, centres, shapes);
  reference = vectorised_histograms(img, centres, shapes, E, E, E);
  fprintf('largest difference between the two: %.3g\n', max(abs(H(:) - reference(:))));

  module = best_time(@() tintoval(img, centres, shapes), 20);
  octave = best_time(@() vectorised_histograms(img, centres, shapes, E, E, E), 3);
  fprintf('tintoval, %d regions:            %9.3f ms\n', regions, 1e3 * module);
  fprintf('vectorised Octave, same regions: %9.3f ms\n', 1e3 * octave);
  fprintf('tintoval is %.0f times faster\n', octave / module);
end

function k = bin_index(E, z)
% Bin from 1 of each value z, E(k) <= z < E(k+1), the last edge in the last
% bin; 0 outside the edges.
if exist('lookup', 'builtin') || exist('lookup', 'file')
  k = lookup(E, z);
else
  k = discretize(z, E);
  k(isnan(k)) = 0;
end
k(z == E(end)) = numel(E) - 1;
k(z < E(1) | z > E(end) | isnan(z)) = 0;
end

function H = vectorised_histograms(img, centres, shapes, E1, E2, E3)
[n, m, ~] = size(img);
Nx = numel(E1) - 1;
Ny = numel(E2) - 1;
Nz = numel(E3) - 1;
N = size(centres, 2);
H = zeros(Nx * Ny * Nz, N);
for i = 1:N
  xc = centres(1, i);
  yc = centres(2, i);
  a = shapes(1, i);
  b = shapes(2, i);
  c = cos(shapes(3, i));
  s = sin(shapes(3, i));
  ex = sqrt((a * c)^2 + (b * s)^2);
  ey = sqrt((a * s)^2 + (b * c)^2);
  xs = max(fix(xc - ex), 1):min(floor(xc + ex), m);
  ys = max(fix(yc - ey), 1):min(floor(yc + ey), n);
  [X, Y] = meshgrid(xs, ys);
  dx = X(:) - xc;
  dy = Y(:) - yc;
  u = dy * c - dx * s;
  v = dy * s + dx * c;
  q = u.^2 / b^2 + v.^2 / a^2;
  inside = q < 1;
  w = 1 - q(inside).^2;
  pixel = (X(inside) - 1) * n + Y(inside);
  K = bin_index(E1, img(pixel));
  M = bin_index(E2, img(pixel + n * m));
  L = bin_index(E3, img(pixel + 2 * n * m));
  binned = K > 0 & M > 0 & L > 0;
  cell = K(binned) + Nx * (M(binned) - 1) + Nx * Ny * (L(binned) - 1);
  h = accumarray(cell, w(binned), [Nx * Ny * Nz, 1]);
  total = sum(w);
  if total > 0
    h = h / total;
  end
  H(:, i) = h;
end
end

function t = best_time(f, repeats)
t = inf;
for r = 1:repeats
  tic;
  f();
  t = min(t, toc);
end
end
