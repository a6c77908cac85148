function bp = backprojection(image, share, centres, reach)
% The target-likelihood map over the boxes of CENTRES and half-extents
% REACH (one column each) on a (reduced) image: each pixel holds SHARE of
% its colour cell (see COLOURBINS), and the parts of the boxes beyond the
% image hold 0, so that every point of the boxes can be looked up. Also
% the colour cells of the image (all of it) and the map's position: the
% image column and row just before it.
[rows, cols, ~] = size(image);
first = floor(min(centres - reach, [], 2)) - 1;
last = ceil(max(centres + reach, [], 2)) + 1;
bp.x0 = first(1) - 1;
bp.y0 = first(2) - 1;
bp.cells = colourbins(image, round(numel(share) ^ (1 / 3)));
bp.map = zeros(last(2) - first(2) + 1, last(1) - first(1) + 1);
xs = max(first(1), 1):min(last(1), cols);
ys = max(first(2), 1):min(last(2), rows);
bp.map(ys - bp.y0, xs - bp.x0) = share(bp.cells(ys, xs));
end
