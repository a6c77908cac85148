function [S, w, view] = weighcall(img, S, T)
% The particles S of tracker T moved and weighed on the frame IMG by one
% SWARMWEIGH call with the normal draws of RANDN, as the tracker's step
% makes it (the view a struct of f, offset and image, as PLAINWEIGH's).
opt = T.opt;
noise = randn(T.row.count, size(S, 2));
[S, w, view.f, view.offset, view.image] = swarmweigh(img, S, noise, ...
  [T.lost, T.unit, opt.PositionNoise, opt.VelocityNoise, opt.ScaleNoise, opt.AngleNoise, opt.TrackAngle, opt.LostCoast], ...
  [opt.Surround, opt.MaxPixels, opt.EvidenceShare, opt.Lambda, T.state(T.row.a), T.state(T.row.b)], ...
  T.model.share, T.points.regions, T.points.contrast, T.points.parts);
end
