function [w, view] = weighparticles(img, T)
% The particles T.S of tracker T weighed on the frame IMG. The VIEW is the
% part of the frame their boxes and rings reach (their upright boxes as
% BOXREACH gives them, times Surround), reduced for the size of the last
% estimate (REDUCEDVIEW). A particle's contrast c on it is the mean target
% likelihood at points inside its ellipse less that at points of its ring
% (see REGIONPOINTS), each mean over its points with evidence only, so
% that a point off the frame is neither target nor background (a region
% with no point on the frame reads 0); its weight is exp(-Lambda (1 - c)).
% The weights W (a row) sum to 1. The step's costs lie in the number of
% operations more than in their size, so the rows are taken once and the
% angles' cos and sin serve both the view and the test of the edges.
row = T.row;
centres = T.S(row.centre, :);
a = T.S(row.a, :);
b = T.S(row.b, :);
angles = T.S(row.angle, :);
turn = abs([cos(angles); sin(angles)]);
across = turn([2 1], :);
view = reducedview(img, T.state(row.axes), centres, T.opt.Surround * (a .* turn + b .* across), T.opt.MaxPixels);
% The particles on the view's grid (see TOVIEW).
f = view.f;
centres = (centres + (f - 1) / 2) / f - view.offset;
a = a / f;
b = b / f;
shapes = [a; b; angles];
% Particles whose points all lie on the view read the one row
% POINTS.contrast (REGIONMEANS); only those reaching past an edge ask for
% the evidence of the two regions (POINTS.parts), which costs a second
% output and a second row.
points = T.points;
contrast = regionmeans(view.image, T.model.share, centres, shapes, points.regions, points.contrast);
reach = (a .* turn + b .* across) * points.extent;
[rows, cols, ~] = size(view.image);
edge = any(centres - reach < 0.5 | centres + reach > [cols; rows] + 0.5, 1);
if any(edge)
  [means, evidence] = regionmeans(view.image, T.model.share, centres(:, edge), shapes(:, edge), points.regions, points.parts);
  means = means ./ max(evidence, realmin);
  contrast(edge) = means(1, :) - means(2, :);
end
logw = -T.opt.Lambda * (1 - contrast);
w = exp(logw - max(logw));
w = w / sum(w);
end
