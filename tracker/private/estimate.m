function E = estimate(view, state, T)
% The first frame's estimate STATE (a full-frame state column, rows as
% STATEROWS names them) looked at on the reduced VIEW of tracker T: its
% centre and shape on the view's grid, the colour histogram of its
% ellipse (ELLIPSEHISTOGRAM), the half-extents of its rectangle's upright
% box on the view (rectangle), the histogram of the ring around that box
% (RINGHISTOGRAM), the colour model made of those two histograms
% (COLOURMODEL; E.model), the half-extents reach of its upright box and
% its contrast (full-frame, see TARGETBOX), the mean target likelihood
% inside it and the view's reduction factor. The model is made of the
% estimate's own colours, so rho, its match, is 1 by definition. Later
% frames look at their estimate in one TARGETLOOK call (FILTERSTEP).
row = T.row;
% On the view's grid as TOVIEW puts it (a call costs more than its lines).
f = view.f;
E.centre = (state(row.centre) + (f - 1) / 2) / f - view.offset;
E.shape = state(row.shape);
E.shape(1:2) = E.shape(1:2) / f;
E.histogram = ellipsehistogram(view.image, E.centre, E.shape, T.edges);
E.rectangle = boxreach(E.shape);
E.ring = ringhistogram(view.image, E.centre, E.rectangle, T.opt.Surround, T.edges);
E.model = colourmodel(E.histogram, E.ring, T.framecolours, T.frameshare, 0);
E.rho = 1;
[E.reach, E.contrast, E.inside, ~, E.rectangle] = targetbox(view.image, E.model.share, E.centre, E.shape, T.points, f);
E.factor = f;
end
