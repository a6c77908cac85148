function [shift, reach] = supportbox(view, share, centre, reach, fill, surround, bins)
% Where the likelihood map puts the target about an estimate: the pixels
% of the view (see REDUCEDVIEW) within the box of SURROUND times the
% estimate's half-extents REACH (full-frame pixels) about CENTRE (on the
% view's grid) whose colour SHARE ([0; share], see PIXELCELLS) calls
% target rather than background (above 1/2). SHIFT is their centroid less
% CENTRE and REACH the half-extents of the box with their spread, both in
% full-frame pixels: sqrt(3) deviations where the target fills its box, 2
% where it fills only the inscribed ellipse (FILL 1 and 0, see
% TARGETBOX), in proportion between. Unlike the particles' contrast,
% which prefers the position whose ring holds least target, the support's
% centre is not pulled towards the middle of a large target whose edges
% share colours with its surroundings. Fewer than 10 such pixels give an
% empty SHIFT.
f = view.f;
r = surround * reach / f;
[rows, cols, ~] = size(view.image);
x = max(floor(centre(1) - r(1)), 1):min(ceil(centre(1) + r(1)), cols);
y = max(floor(centre(2) - r(2)), 1):min(ceil(centre(2) + r(2)), rows);
target = reshape(share(pixelcells(view.image(y, x, :), bins) + 1) > 0.5, numel(y), numel(x));
across = sum(target, 1);
down = sum(target, 2)';
n = sum(across);
shift = [];
if n < 10
  return;
end
mean_x = across * x' / n;
mean_y = down * y' / n;
spread = sqrt([across * ((x - mean_x) .^ 2)'; down * ((y - mean_y) .^ 2)'] / n);
shift = f * ([mean_x; mean_y] - centre);
reach = f * (fill * sqrt(3) + (1 - fill) * 2) * spread;
end
