function S = moveparticles(S, row, opt, lost, f)
% Moves the particles (state rows named by ROW) at their velocity plus
% noise (PositionNoise and VelocityNoise in pixels of the frame reduced f
% times, so that the noise scales with the target's size), lets their
% half-sides drift in proportion and, with TrackAngle, their angle too.
% While the target is lost (for LOST frames), only the centres move: at
% their velocity, spread wider each frame up to the target's mean
% half-side, so that the search widens around the place where the target
% is expected.
N = size(S, 2);
noise = randn(7, N);
widest = max(f * opt.PositionNoise, sum(sum(S(row.axes, :))) / (2 * N));
spread = min(f * opt.PositionNoise * (1 + lost), widest);
S(row.centre, :) = S(row.centre, :) + S(row.velocity, :) + spread * noise(1:2, :);
if lost > 0
  return;
end
S(row.velocity, :) = S(row.velocity, :) + f * opt.VelocityNoise * noise(3:4, :);
S(row.axes, :) = S(row.axes, :) .* exp(opt.ScaleNoise * noise(5:6, :));
if opt.TrackAngle
  S(row.angle, :) = S(row.angle, :) + opt.AngleNoise * noise(7, :);
end
end
