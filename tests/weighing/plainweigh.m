function [S, w, view] = plainweigh(img, S, T)
% The particles S of tracker T moved and weighed on the frame IMG by the
% tracker's steps written out in Octave, one operation at a time: the
% reference that SWARMWEIGH must match bit for bit. The random draws are
% RANDN's, as the tracker makes them.
S = moveparticles(S, T.row, T.opt, T.lost, T.unit);
T.S = S;
[w, view] = weighparticles(img, T);
end

function S = moveparticles(S, row, opt, lost, unit)
% Moves the particles (state rows named by ROW) at their velocity plus
% noise, lets their half-sides drift in proportion and, with TrackAngle,
% their angle too. PositionNoise and VelocityNoise are in units of UNIT,
% the target's mean half-side, so that the search scales with the target
% and not with the frame's pixels. While the target is lost (for LOST
% frames), only the centres move: at their velocity, which keeps LostCoast
% of itself each frame (a search that coasts on at full speed runs away
% while the target stops or turns behind what hides it), spread wider
% each frame up to one UNIT, so that the search widens around the place
% where the target is expected.
% One row at a time: in Octave an operation on single rows costs less
% than one on several rows of a matrix.
noise = randn(7, size(S, 2));
step = unit * opt.PositionNoise;
spread = min(step * (1 + lost), max(step, unit));
S(row.x, :) = S(row.x, :) + S(row.vx, :) + spread * noise(1, :);
S(row.y, :) = S(row.y, :) + S(row.vy, :) + spread * noise(2, :);
if lost > 0
  S(row.vx, :) = opt.LostCoast * S(row.vx, :);
  S(row.vy, :) = opt.LostCoast * S(row.vy, :);
  return;
end
velocity = unit * opt.VelocityNoise;
S(row.vx, :) = S(row.vx, :) + velocity * noise(3, :);
S(row.vy, :) = S(row.vy, :) + velocity * noise(4, :);
S(row.a, :) = S(row.a, :) .* exp(opt.ScaleNoise * noise(5, :));
S(row.b, :) = S(row.b, :) .* exp(opt.ScaleNoise * noise(6, :));
if opt.TrackAngle
  S(row.angle, :) = S(row.angle, :) + opt.AngleNoise * noise(7, :);
end
end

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

function view = reducedview(img, halfaxes, low, high, maxpixels)
% The part of the frame within the bounds LOW = [least x; least y] and
% HIGH = [greatest x; greatest y] (full-frame pixels), reduced by the
% smallest whole factor F at which an ellipse of half-axes HALFAXES covers
% at most MAXPIXELS pixels: each pixel is the mean of an F x F block
% (BLOCKMEAN). Block X of the frame covers the pixels F(X-1)+1 to FX; the
% view holds the blocks the bounds touch, at least one, within the
% frame's whole blocks, and OFFSET = [blocks before it across; blocks
% above it]. TOVIEW maps full-frame positions onto the view.
[rows, cols, ~] = size(img);
f = ceil(sqrt(pi * halfaxes(1) * halfaxes(2) / maxpixels));
% Held to 1 and to the frame's shorter side (NaN too takes 1); tests on a
% number cost less than calls of MIN and MAX.
if ~(f >= 1)
  f = 1;
end
if f > rows || f > cols
  f = min(rows, cols);
end
blocks = [floor(cols / f); floor(rows / f)];
first = min(max(ceil(floor(low) / f), 1), blocks);
last = max(min(ceil(ceil(high) / f), blocks), first);
view.f = f;
view.offset = first - 1;
view.image = blockmean(img, f, [first; last - first + 1]);
end

function [contrast, weighed] = regionevidence(image, share, centres, shapes, points, least, wide, high)
% The contrast of each rectangle (see REGIONPOINTS): the mean of SHARE on
% IMAGE at the points inside its ellipse less that at the points of its
% ring, each mean over its points with evidence only, so that a point off
% the image is neither target nor background (a region with no point on
% the image reads 0). Rectangles whose points all lie on the image read
% the one row POINTS.contrast (REGIONMEANS); only those reaching past an
% edge ask for the evidence of the two regions (POINTS.parts), which costs
% a second output and a second row. WEIGHED tells the rectangles whose
% two regions each have at least the share LEAST of their points on the
% image: one mostly off the image is judged by the few points it has left
% (the bottom of a ball at the frame's edge and the table under it), which
% may hold more target than a whole region on the target. WIDE and HIGH,
% the rows of BOXREACH of SHAPES, may be given by a caller that has them.
contrast = regionmeans(image, share, centres, shapes, points.regions, points.contrast);
weighed = true(size(contrast));
if nargin < 8
  reach = boxreach(shapes);
  wide = reach(1, :);
  high = reach(2, :);
end
% The test of the edges row by row (cheaper in Octave than on both rows).
wide = wide * points.extent;
high = high * points.extent;
x = centres(1, :);
y = centres(2, :);
[rows, cols, ~] = size(image);
edge = x - wide < 0.5 | y - high < 0.5 | x + wide > cols + 0.5 | y + high > rows + 0.5;
if any(edge)
  [means, evidence] = regionmeans(image, share, centres(:, edge), shapes(:, edge), points.regions, points.parts);
  weighed(edge) = all(evidence >= least, 1);
  means = means ./ max(evidence, realmin);
  contrast(edge) = means(1, :) - means(2, :);
end
end

function reach = boxreach(shapes)
% The half-extents along x and y of rectangles with half-sides a (along
% the angle) and b, one column [a; b; angle] each: the half-width and
% half-height of their upright boxes.
c = abs(cos(shapes(3, :)));
s = abs(sin(shapes(3, :)));
reach = [shapes(1, :) .* c + shapes(2, :) .* s; shapes(1, :) .* s + shapes(2, :) .* c];
end
