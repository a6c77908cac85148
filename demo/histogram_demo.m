function histogram_demo(build)
%HISTOGRAM_DEMO Colour histograms of a few ellipses on a generated image.
%   HISTOGRAM_DEMO(BUILD) takes tintoval from BUILD/mex, draws four coloured
%   ellipses on a smooth background, computes their histograms, prints a
%   summary and writes BUILD/demo/histograms.png: the image with the regions
%   outlined and, below it, each region's 512-bin histogram.

addpath(fullfile(build, 'mex'));
out = fullfile(build, 'demo');
if ~exist(out, 'dir')
  mkdir(out);
end

rows = 240;
columns = 320;
[X, Y] = meshgrid(1:columns, 1:rows);
img = cat(3, 60 + 0.3 * X, 80 + 0.4 * Y, 140 - 0.2 * X);
names = {'red', 'green', 'blue', 'yellow'};
colours = [220 40 40; 40 200 60; 50 70 230; 230 220 40];
centres = [70 160 250 160; 70 60 80 180];
shapes = [40 30 35 70; 25 35 25 30; 0 0.5 -0.3 0];
for i = 1:4
  % Each region holds a disc of its colour with noise.
  inside = (X - centres(1, i)).^2 + (Y - centres(2, i)).^2 < 18^2;
  for p = 1:3
    plane = img(:, :, p);
    plane(inside) = colours(i, p) + 12 * randn(nnz(inside), 1);
    img(:, :, p) = plane;
  end
end
img = min(max(round(img), 0), 255);

H = tintoval(img, centres, shapes);  % the first call also loads the module
tic;
H = tintoval(img, centres, shapes);
elapsed = toc;

fprintf('tintoval: %d regions of a %d x %d image in %.3f ms, %d bins each\n', ...
        size(H, 2), rows, columns, 1e3 * elapsed, size(H, 1));
for i = 1:4
  [share, cell] = max(H(:, i));
  [K, M, L] = ind2sub([8 8 8], cell);
  fprintf(['  %-6s centre (%3d, %3d)  a %2d  b %2d  theta %5.2f:  %3d bins used, ' ...
           'largest %4.1f%% at R %3d-%3d G %3d-%3d B %3d-%3d\n'], ...
          names{i}, centres(:, i), shapes(1:2, i), shapes(3, i), nnz(H(:, i)), ...
          100 * share, 32 * (K - 1), 32 * K - 1, 32 * (M - 1), 32 * M - 1, ...
          32 * (L - 1), 32 * L - 1);
end

picture = uint8(img);
for i = 1:4
  picture = draw_ellipse(picture, centres(:, i), shapes(:, i), [255 255 255]);
end
panel = 255 * ones(4 * 60, columns, 3, 'uint8');
for i = 1:4
  panel((i - 1) * 60 + (1:60), :, :) = draw_histogram(H(:, i), columns, 60, colours(i, :));
end
file = fullfile(out, 'histograms.png');
imwrite([picture; panel], file);
fprintf('picture: %s\n', file);
end

function picture = draw_ellipse(picture, centre, shape, colour)
% Marks the outline of the ellipse with centre (x, y) and shape (a, b, theta).
t = linspace(0, 2 * pi, 720);
x = round(centre(1) + shape(1) * cos(t) * cos(shape(3)) - shape(2) * sin(t) * sin(shape(3)));
y = round(centre(2) + shape(1) * cos(t) * sin(shape(3)) + shape(2) * sin(t) * cos(shape(3)));
keep = x >= 1 & x <= size(picture, 2) & y >= 1 & y <= size(picture, 1);
index = sub2ind([size(picture, 1), size(picture, 2)], y(keep), x(keep));
for p = 1:3
  plane = picture(:, :, p);
  plane(index) = colour(p);
  picture(:, :, p) = plane;
end
end

function panel = draw_histogram(h, width, height, colour)
% Bars of the 512 cells of h across width columns, scaled to the largest.
panel = 255 * ones(height, width, 3, 'uint8');
bars = round(h / max(max(h), eps) * (height - 4));
x = round((0:numel(h) - 1) / numel(h) * (width - 1)) + 1;
for k = find(bars(:)' > 0)
  for p = 1:3
    panel(height - bars(k) + 1:height, x(k), p) = colour(p);
  end
end
end
