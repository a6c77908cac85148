function E = estimate(view, state, model, T)
% The estimate STATE (a full-frame state column, rows as STATEROWS names
% them) looked at on the reduced VIEW of tracker T: its centre and shape
% on the view's grid, the colour histogram of its ellipse
% (ELLIPSEHISTOGRAM), its match rho with MODEL, the
% half-extents reach of its upright box and its contrast (full-frame, see
% TARGETBOX), the mean target likelihood inside it, the half-extents of
% its rectangle's upright box on the view (rectangle, the first frame
% only), the histogram of the ring around that box (RINGHISTOGRAM) and the
% view's reduction factor. With MODEL empty (the first frame) the model is
% made of the estimate's own colours and those of its ring (E.model),
% which it matches by definition: rho is 1. Otherwise TARGETLOOK gives in
% one call what those functions give.
row = T.row;
% On the view's grid as TOVIEW puts it (a call costs more than its lines).
f = view.f;
E.centre = (state(row.centre) + (f - 1) / 2) / f - view.offset;
E.shape = state(row.shape);
E.shape(1:2) = E.shape(1:2) / f;
if isempty(model)
  E.histogram = ellipsehistogram(view.image, E.centre, E.shape, T.edges);
  E.rectangle = boxreach(E.shape);
  E.ring = ringhistogram(view.image, E.centre, E.rectangle, T.opt.Surround, T.edges);
  model = adaptmodel([], E, view, T);
  E.rho = 1;
  [E.reach, E.contrast, E.inside, fill, E.rectangle] = targetbox(view.image, model.share, E.centre, E.shape, T.points, f);
  E.model = model;
else
  [E.histogram, E.reach, E.contrast, E.inside, fill, ~, E.ring] = targetlook(view.image, model.share, ...
    E.centre, E.shape, T.points.estimate, T.points.means, T.edges, T.opt.Surround, f);
  % The Bhattacharyya coefficient of the histogram with the weighted
  % model, each colour weighted by the model's weights and normalised:
  % sum over colours of sqrt(q'(u) v(u) H(u)) / sqrt(sum of v H).
  E.rho = (model.root' * sqrt(E.histogram)) ./ sqrt(max(model.weights' * E.histogram, realmin));
end
E.factor = f;
% The reported box moves SupportShare of the way to the box of the map's
% support (see SUPPORTBOX); the particles keep their own.
E.shift = [0; 0];
if T.opt.SupportShare > 0
  [shift, reach] = supportbox(view, [0; model.share(:)], E.centre, E.reach, fill, T.opt.Surround, T.opt.Bins);
  if ~isempty(shift)
    E.shift = T.opt.SupportShare * shift;
    E.reach = (1 - T.opt.SupportShare) * E.reach + T.opt.SupportShare * reach;
  end
end
end
