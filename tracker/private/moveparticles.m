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
