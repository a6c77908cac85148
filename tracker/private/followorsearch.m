function T = followorsearch(T, E, view)
% Whether tracker T follows the target or searches for it after the
% estimate E (see ESTIMATE) on VIEW. The target counts as found while the
% mean target likelihood inside the estimate keeps AdaptAbove of its
% usual level; only then do the model (ADAPTMODEL), the usual level and
% the size follow it. Otherwise the particles keep the last size found
% and their velocity, and search wider with each frame lost (see
% MOVEPARTICLES).
if E.inside >= T.opt.AdaptAbove * T.usual
  T.lost = 0;
  T.found = T.state(T.row.shape);
  T.unit = sum(T.found(1:2)) / 2;
  T.model = adaptmodel(T.model, E, view, T);
else
  T.lost = T.lost + 1;
  T.S(T.row.shape, :) = T.found * ones(1, size(T.S, 2));
end
end
