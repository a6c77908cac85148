function S = moveparticles(S, opt, lost)
% Moves the particles at their velocity plus noise, lets their half-axes
% drift in proportion and, with TrackAngle, their angle too. While the target is lost (for LOST
% frames), the centres spread wider each frame, up to the target's mean
% half-axis, so that the search widens around the place where the target
% was last seen.
row = staterows();
N = size(S, 2);
widest = max(opt.PositionNoise, mean(mean(S(row.axes, :))));
spread = min(opt.PositionNoise * (1 + lost), widest);
S(row.centre, :) = S(row.centre, :) + S(row.velocity, :) + spread * randn(2, N);
S(row.velocity, :) = S(row.velocity, :) + opt.VelocityNoise * randn(2, N);
S(row.axes, :) = S(row.axes, :) .* exp(opt.ScaleNoise * randn(2, N));
if opt.TrackAngle
  S(row.angle, :) = S(row.angle, :) + opt.AngleNoise * randn(1, N);
end
end
