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
N = size(S, 2);
noise = randn(7, N);
step = unit * opt.PositionNoise;
spread = min(step * (1 + lost), max(step, unit));
S(row.centre, :) = S(row.centre, :) + S(row.velocity, :) + spread * noise(1:2, :);
if lost > 0
  S(row.velocity, :) = opt.LostCoast * S(row.velocity, :);
  return;
end
S(row.velocity, :) = S(row.velocity, :) + unit * opt.VelocityNoise * noise(3:4, :);
S(row.axes, :) = S(row.axes, :) .* exp(opt.ScaleNoise * noise(5:6, :));
if opt.TrackAngle
  S(row.angle, :) = S(row.angle, :) + opt.AngleNoise * noise(7, :);
end
end
