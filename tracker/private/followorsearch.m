function T = followorsearch(T, E, view)
% Whether tracker T follows the target or searches for it after the
% estimate E (see ESTIMATE) on VIEW. The target counts as found while the
% mean target likelihood inside the estimate keeps AdaptAbove of its
% usual level and, with FoundContrast, the estimate stands out from its
% ring: its contrast keeps FoundContrast of the first frame's (a
% look-alike larger than the target has the target's likelihood inside,
% but as much in its ring). Only then do the model (ADAPTMODEL) and the
% size follow it, and its speed is kept for the search. Otherwise the
% particles keep the last size found and their velocity, and search wider
% with each frame lost (see WEIGHPARTICLES); T.missing counts the frames
% lost in a row with nothing standing out at the estimate (every frame
% lost without FoundContrast), over which LOSTSEARCH reaches further.
stands_out = T.opt.FoundContrast > 0 && E.contrast >= T.opt.FoundContrast * T.contrast;
if E.inside >= T.opt.AdaptAbove * T.usual && (stands_out || T.opt.FoundContrast == 0)
  T.lost = 0;
  T.missing = 0;
  T.speed = norm(T.state(T.row.velocity));
  T.found = T.state(T.row.shape);
  T.unit = sum(T.found(1:2)) / 2;
  T.model = adaptmodel(T.model, E, view, T);
else
  T.lost = T.lost + 1;
  T.missing = (T.missing + 1) * ~stands_out;
  T.S(T.row.shape, :) = T.found * ones(1, size(T.S, 2));
end
end
