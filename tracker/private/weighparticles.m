function [S, w, view] = weighparticles(img, S, T)
% The particles S of tracker T moved and weighed on the frame IMG, in one
% call of SWARMWEIGH, with the normal draws of RANDN.
% The move: the particles go at their velocity plus noise, their
% half-sides drift in proportion and, with TrackAngle, their angle too.
% PositionNoise and VelocityNoise are in units of T.unit, the target's
% mean half-side, so that the search scales with the target and not with
% the frame's pixels. While the target is lost (for T.lost frames), only
% the centres move: at their velocity, which keeps LostCoast of itself
% each frame (a search that coasts on at full speed runs away while the
% target stops or turns behind what hides it), spread wider each frame up
% to one unit, so that the search widens around the place where the
% target is expected.
% The weighing: the VIEW (f, offset, image, as REDUCEDVIEW makes it) is
% the part of the frame the particles' boxes and rings reach (their
% upright boxes times Surround), reduced for the size of the last
% estimate; a particle's contrast c on it is the mean target likelihood
% at points inside its ellipse less that at points of its ring, each over
% its points on the frame (as REGIONEVIDENCE), and its weight is
% exp(-Lambda (1 - c)); a particle either of whose regions has less than
% EvidenceShare of its points on the frame weighs 0 (unless every
% particle does). The weights W (a row) sum to 1.
noise = randn(T.row.count, size(S, 2));
[S, w, view.f, view.offset, view.image] = swarmweigh(img, S, noise, [T.lost, T.unit, T.motion], ...
  [T.weighing; T.state(T.row.axes)], T.model.share, T.points.regions, T.points.contrast, T.points.parts);
end
