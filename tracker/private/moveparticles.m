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
noise = randn(7, size(S, 2));
step = unit * opt.PositionNoise;
spread = min(step * (1 + lost), max(step, unit));
% Each row's noise times its deviation, all rows in one product.
velocity = unit * opt.VelocityNoise;
angle = 0;
if opt.TrackAngle
  angle = opt.AngleNoise;
end
noise = noise .* [spread; spread; velocity; velocity; opt.ScaleNoise; opt.ScaleNoise; angle];
S(row.centre, :) = S(row.centre, :) + S(row.velocity, :);
if lost > 0
  S(row.centre, :) = S(row.centre, :) + noise(1:2, :);
  S(row.velocity, :) = opt.LostCoast * S(row.velocity, :);
  return;
end
% The half-sides grow by a factor; every other row by its noise (the
% half-sides' rows add 0 first, which leaves them as they are: they are
% never 0). Without TrackAngle the angle adds 0 and stays as it was.
scale = exp(noise(row.axes, :));
noise(row.axes, :) = 0;
S = S + noise;
S(row.axes, :) = S(row.axes, :) .* scale;
end
