function record = steprecord(state, E, spread, found)
% The first frame's record as one numeric row, the layout FILTERSTEP
% keeps for every later frame and RECORDFIELDS reads: the estimate STATE
% (its rows as STATEROWS names them), the match rho, the contrast, the
% SPREAD of the particles' centres, the reduction factor and the target
% likelihood inside of its look E on the view (see ESTIMATE), whether
% the target counted as FOUND, and the shift and half-extents reach of
% its box (full-frame pixels). One row is cheap to keep: COLOURTRACK
% stores a row per frame and makes the fields once.
record = [state', E.rho, E.contrast, spread, E.factor, E.inside, found, E.shift', E.reach'];
end
