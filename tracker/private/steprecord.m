function record = steprecord(state, E, spread, row, found)
% The record of one frame as one numeric row, its columns as RECORDFIELDS
% names them: the estimate STATE (rows as ROW names them), the match, the
% contrast, the reduction and the target likelihood inside (likelihood)
% of its look E on the view (see ESTIMATE), the SPREAD of the particles'
% centres, whether the target counted as FOUND (see FOLLOWORSEARCH) and
% the box: the upright box [x y w h] of half-extents E.reach about the
% estimate's centre, 1-based from the top-left corner. One row is cheap
% to keep: COLOURTRACK stores a row per frame and makes the fields once.
record = [state(row.record)', E.rho, E.contrast, spread, E.factor, state(row.velocity)', E.inside, found, ...
          state(row.centre)' + E.shift' - E.reach' + 0.5, 2 * E.reach'];
end
