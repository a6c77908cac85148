function E = estimate(view, state, model, T)
% The estimate STATE (a full-frame state column, rows as STATEROWS names
% them) looked at on the reduced VIEW of tracker T: its centre and shape
% on the view's grid, the colour histogram of its ellipse, its match rho
% with MODEL (MODELMATCH), the half-extents reach of its upright box and
% its contrast (full-frame, see TARGETBOX), the mean target likelihood
% inside it, the half-extents of its rectangle's upright box on the view
% (rectangle), and the view's reduction factor. With MODEL empty (the
% first frame) the model is made of the estimate's own colours and those
% of its ring (E.model), which it matches by definition: rho is 1.
row = T.row;
[E.centre, E.shape] = toview(view, state(row.centre), state(row.shape));
E.histogram = ellipse_histograms(view.image, E.centre, E.shape, T.edges);
if isempty(model)
  E.rectangle = boxreach(E.shape);
  model = adaptmodel([], E, view, T);
  E.rho = 1;
else
  E.rho = modelmatch(model, E.histogram);
end
E.model = model;
[E.reach, E.contrast, E.inside, fill, E.rectangle] = targetbox(view.image, model.share, E.centre, E.shape, T.points, view.f);
E.factor = view.f;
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

function H = ellipse_histograms(image, centres, shapes, edges)
% The colour histograms of the ellipses inscribed in the rectangles of
% CENTRES and SHAPES (on the image's grid). TINTOVAL scans the box of
% half-sides a by b whatever the angle, so each ellipse is handed over
% with the axis nearer x as a, which keeps most of it in that box.
quarters = round(shapes(3, :) / (pi / 2));
shapes(3, :) = shapes(3, :) - quarters * (pi / 2);
odd = mod(quarters, 2) ~= 0;
shapes(1:2, odd) = shapes([2 1], odd);
H = tintoval(image, centres, shapes, 0, edges, edges, edges);
end
