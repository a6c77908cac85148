function [shift, reach] = supportbox(view, share, centre, reach, fill, surround, bins)
% Where the likelihood map puts the target about an estimate: the pixels
% of the view (see REDUCEDVIEW) within the box of SURROUND times the
% estimate's half-extents REACH (full-frame pixels) about CENTRE (on the
% view's grid) whose colour SHARE calls target rather than background
% (above 1/2). SHIFT is their centroid less CENTRE and REACH the
% half-extents of the box with their spread, both in full-frame pixels:
% sqrt(3) deviations where the target fills its box, 2 where it fills
% only the inscribed ellipse (FILL 1 and 0, see TARGETBOX), in
% proportion between. Unlike the particles'
% contrast, which prefers the position whose ring holds least target,
% the support's centre is not pulled towards the middle of a large target
% whose edges share colours with its surroundings. Fewer than 10 such
% pixels give an empty SHIFT.
f = view.f;
r = surround * reach / f;
[rows, cols, ~] = size(view.image);
x0 = max(floor(centre(1) - r(1)), 1);
x1 = min(ceil(centre(1) + r(1)), cols);
y0 = max(floor(centre(2) - r(2)), 1);
y1 = min(ceil(centre(2) + r(2)), rows);
[~, cells] = colourbins(bins, view.image(y0:y1, x0:x1, :));
% Cell 0 (a value without a bin) is no colour.
share = [0; share(:)];
target = share(cells + 1) > 0.5;
n = sum(target(:));
shift = [];
if n < 10
  return;
end
[x, y] = meshgrid(x0:x1, y0:y1);
mx = sum(x(target)) / n;
my = sum(y(target)) / n;
sx = sqrt(sum((x(target) - mx) .^ 2) / n);
sy = sqrt(sum((y(target) - my) .^ 2) / n);
shift = f * ([mx; my] - centre);
reach = f * (fill * sqrt(3) + (1 - fill) * 2) * [sx; sy];
end
