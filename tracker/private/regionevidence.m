function means = regionevidence(image, share, centres, shapes, points, weights)
% REGIONMEANS of SHARE on IMAGE with each region's mean taken over its
% points that fall on the image only: a point off the image is no
% evidence, neither target nor background. WEIGHTS (M x P) average the
% points of one region each (rows of nonnegative weights summing to 1).
% Rectangles whose points all lie on the image keep REGIONMEANS' values;
% for the others the same call with a share of 1 for every colour gives
% the share of each region's points on the image, and their means are
% divided by it (a region wholly off the image reads 0).
means = regionmeans(image, share, centres, shapes, points, weights);
[rows, cols, ~] = size(image);
reach = boxreach(shapes) * max(max(abs(points(:))), 1);
edge = any(centres - reach < 0.5 | centres + reach > [cols; rows] - 0.5, 1);
if ~any(edge)
  return;
end
cover = regionmeans(image, ones(size(share)), centres(:, edge), shapes(:, edge), points, weights);
means(:, edge) = means(:, edge) ./ max(cover, 1e-12) .* (cover > 0);
end
