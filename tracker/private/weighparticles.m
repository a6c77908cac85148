function [w, view] = weighparticles(img, T)
% The particles T.S of tracker T weighed on the frame IMG. The VIEW is the
% part of the frame their boxes and rings reach (their upright boxes as
% BOXREACH gives them, times Surround), reduced for the size of the last
% estimate (REDUCEDVIEW). A particle's contrast c on it is the mean target
% likelihood at points inside its ellipse less that at points of its ring
% (see REGIONPOINTS), each mean over its points with evidence only, so
% that a point off the frame is neither target nor background (a region
% with no point on the frame reads 0); its weight is exp(-Lambda (1 - c)).
% The weights W (a row) sum to 1.
%
% A step costs what its operations cost more than what their sizes do,
% and in Octave an operation on rows of the same size is several times
% cheaper than one that broadcasts, takes several rows of a matrix or
% stacks rows: the particles' rows are therefore taken one at a time,
% once, and the view's grid and the test of the edges work on them.
row = T.row;
S = T.S;
x = S(row.x, :);
y = S(row.y, :);
a = S(row.a, :);
b = S(row.b, :);
angles = S(row.angle, :);
c = abs(cos(angles));
s = abs(sin(angles));
surround = T.opt.Surround;
wide = surround * (a .* c + b .* s);
high = surround * (a .* s + b .* c);
view = reducedview(img, T.state(row.axes), [min(x - wide); min(y - high)], [max(x + wide); max(y + high)], ...
                   T.opt.MaxPixels);
% The particles on the view's grid (see TOVIEW).
f = view.f;
x = (x + (f - 1) / 2) / f - view.offset(1);
y = (y + (f - 1) / 2) / f - view.offset(2);
a = a / f;
b = b / f;
centres = [x; y];
shapes = [a; b; angles];
% Particles whose points all lie on the view read the one row
% POINTS.contrast (REGIONMEANS); only those reaching past an edge ask for
% the evidence of the two regions (POINTS.parts), which costs a second
% output and a second row.
points = T.points;
contrast = regionmeans(view.image, T.model.share, centres, shapes, points.regions, points.contrast);
wide = (a .* c + b .* s) * points.extent;
high = (a .* s + b .* c) * points.extent;
[rows, cols, ~] = size(view.image);
edge = x - wide < 0.5 | y - high < 0.5 | x + wide > cols + 0.5 | y + high > rows + 0.5;
if any(edge)
  [means, evidence] = regionmeans(view.image, T.model.share, centres(:, edge), shapes(:, edge), points.regions, points.parts);
  means = means ./ max(evidence, realmin);
  contrast(edge) = means(1, :) - means(2, :);
end
logw = -T.opt.Lambda * (1 - contrast);
w = exp(logw - max(logw));
w = w / sum(w);
end
