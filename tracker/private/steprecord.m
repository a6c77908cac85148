function info = steprecord(state, E, spread, row, found)
% The record of one frame: the estimate STATE (rows as ROW names them),
% whether the target counted as FOUND (see FOLLOWORSEARCH), the match,
% the target likelihood inside (likelihood), contrast, box and reduction of its look E on the view (see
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
info.velocity = state(row.velocity)';
info.likelihood = E.inside;
info.found = found;
info.box = [state(row.centre)' + E.shift' - E.reach' + 0.5, 2 * E.reach'];
end
