function values = regionvalues(bp, centres, shapes, placement)
% The back-projection at sample points of each particle's rectangle: one
% row per point of PLACEMENT (from REGIONPOINTS), one column per particle
% of CENTRES and SHAPES = [a; b; angle] (within the map's boxes). Each
% point takes its nearest pixel.
c = cos(shapes(3, :));
s = sin(shapes(3, :));
xy = round(placement * [shapes(1, :) .* c; shapes(2, :) .* s; shapes(1, :) .* s; ...
                        shapes(2, :) .* c; centres(1, :) - bp.x0; centres(2, :) - bp.y0]);
count = size(placement, 1) / 2;
values = bp.map(xy(count + 1:end, :) + size(bp.map, 1) * (xy(1:count, :) - 1));
end
