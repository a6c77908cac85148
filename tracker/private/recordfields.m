function info = recordfields(records)
% The struct of frame records, one row of RECORDS (see STEPRECORD) per
% frame: centre (2 columns), axes (2, half-sides a and b), angle, rho,
% contrast, spread, factor, velocity (2), likelihood, found and box (4):
% the upright box [x y w h] of half-extents reach about the estimate's
% centre moved by the shift, 1-based from the top-left corner.
row = staterows();
info.centre = records(:, row.centre);
info.axes = records(:, row.axes);
info.angle = records(:, row.angle);
n = row.count;
info.rho = records(:, n + 1);
info.contrast = records(:, n + 2);
info.spread = records(:, n + 3);
info.factor = records(:, n + 4);
info.velocity = records(:, row.velocity);
info.likelihood = records(:, n + 5);
info.found = records(:, n + 6);
reach = records(:, n + 9:n + 10);
info.box = [info.centre + records(:, n + 7:n + 8) - reach + 0.5, 2 * reach];
end
