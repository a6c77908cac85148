function [S, w, view] = plainweigh(img, S, T)
% The particles S of tracker T moved and weighed on the frame IMG by the
% tracker's steps written out in Octave, one operation at a time: the
% reference that SWARMWEIGH must match bit for bit. The random draws are
% RANDN's, as the tracker makes them. The view and the evidence are the
% tracker's own REDUCEDVIEW and REGIONEVIDENCE, as its first frame uses
% them (on the path through TRACKERPRIVATE).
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
% once.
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
                                     T.opt.EvidenceShare);
logw = -T.opt.Lambda * (1 - contrast);
if any(weighed)
  logw(~weighed) = -Inf;
end
w = exp(logw - max(logw));
w = w / sum(w);
end

