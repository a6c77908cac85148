function info = steprecord(state, E, spread, row)
% The record of one frame: the estimate STATE (rows as ROW names them),
% the match, contrast, box and reduction of its look E on the view (see
% ESTIMATE), and the SPREAD of the particles' centres. The box is the
% upright box [x y w h] of half-extents E.reach about the estimate's
% centre, 1-based from the top-left corner.
info.centre = state(row.centre)';
info.axes = state(row.axes)';
info.angle = state(row.angle);
info.rho = E.rho;
info.contrast = E.contrast;
info.spread = spread;
info.factor = E.factor;
info.box = [state(row.centre)' - E.reach' + 0.5, 2 * E.reach'];
end
