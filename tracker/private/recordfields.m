function info = recordfields(records)
% The struct of frame records, one row of RECORDS (from STEPRECORD) per
% frame: centre (2 columns), axes (2, half-sides a and b), angle, rho,
% contrast, spread, factor, velocity (2), likelihood, found and box (4).
info.centre = records(:, 1:2);
info.axes = records(:, 3:4);
info.angle = records(:, 5);
info.rho = records(:, 6);
info.contrast = records(:, 7);
info.spread = records(:, 8);
info.factor = records(:, 9);
info.velocity = records(:, 10:11);
info.likelihood = records(:, 12);
info.found = records(:, 13);
info.box = records(:, 14:17);
end
