function means = regionmeans(bp, centres, shapes, offsets)
% The mean of the back-projection over sample points of each particle's
% region: OFFSETS (2 x P) are points in the frame of a unit rectangle,
% placed for particle i at its centre, scaled by its half-sides a and b and
% turned by its angle (SHAPES = [a; b; angle], one column each). Each
% point takes its nearest pixel; points off the map do not count, and a
% region with no point on the map has mean 0.
c = cos(shapes(3, :));
s = sin(shapes(3, :));
u = offsets(1, :)' * shapes(1, :);
v = offsets(2, :)' * shapes(2, :);
x = round(ones(size(offsets, 2), 1) * centres(1, :) + u .* c - v .* s) - bp.x0;
y = round(ones(size(offsets, 2), 1) * centres(2, :) + u .* s + v .* c) - bp.y0;
[rows, cols] = size(bp.map);
on = x >= 1 & x <= cols & y >= 1 & y <= rows;
values = zeros(size(x));
values(on) = bp.map(y(on) + rows * (x(on) - 1));
means = sum(values, 1) ./ max(sum(on, 1), 1);
end
