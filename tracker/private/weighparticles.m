function [w, view] = weighparticles(img, T)
% The particles T.S of tracker T weighed on the frame IMG. The VIEW is the
% part of the frame their boxes and rings reach (their upright boxes as
% BOXREACH gives them, times Surround), reduced for the size of the last
% estimate (REDUCEDVIEW); a particle's contrast c on it is the mean target
% likelihood at points inside its ellipse less that at points of its
% ring, each over its points on the frame (REGIONEVIDENCE), and its
% weight is exp(-Lambda (1 - c)); a particle either of whose regions has
% less than EvidenceShare of its points on the frame weighs 0 (unless
% every particle does). The weights W (a row) sum to 1.
%
% A step costs what its operations cost more than what their sizes do,
% and in Octave an operation on rows of the same size is several times
% cheaper than one that broadcasts, takes several rows of a matrix or
% stacks rows: the particles' rows are therefore taken one at a time,
% once, and the angles' cos and sin serve both the view's bounds and the
% test of the edges.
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
[contrast, weighed] = regionevidence(view.image, T.model.share, [x; y], [a; b; angles], T.points, ...
                                     T.opt.EvidenceShare, a .* c + b .* s, a .* s + b .* c);
logw = -T.opt.Lambda * (1 - contrast);
if any(weighed)
  logw(~weighed) = -Inf;
end
w = exp(logw - max(logw));
w = w / sum(w);
end
