function values = regionvalues(bp, centres, shapes, placement)
% The back-projection at sample points of each particle's rectangle: one
% row per point of PLACEMENT (from REGIONPOINTS), one column per particle
% of CENTRES and SHAPES = [a; b; angle] (within the map's boxes). Each
% point takes its nearest pixel (the half added to the centre before
% rounding down), whose index into the map is (row - rows) + rows *
% column, the rows' shift taken before rounding.
c = cos(shapes(3, :));
s = sin(shapes(3, :));
rows = size(bp.map, 1);
x = floor(placement.x * [shapes(1, :) .* c; shapes(2, :) .* s; centres(1, :) - (bp.x0 - 0.5)]);
y = floor(placement.y * [shapes(1, :) .* s; shapes(2, :) .* c; centres(2, :) - (bp.y0 + rows - 0.5)]);
values = bp.map(y + rows * x);
end
