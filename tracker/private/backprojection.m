function bp = backprojection(small, share, centres, reach)
% The target-likelihood map over the boxes of CENTRES and half-extents
% REACH (one column each) on a (reduced) frame: each pixel holds SHARE of
% its colour cell (see COLOURBINS), and the parts of the boxes beyond the
% frame hold 0, so every point of the boxes can be looked up. Also the
% colour cells (0 beyond the frame) and the frame column and row just
% before the map.
[rows, cols, ~] = size(small);
bins = round(numel(share) ^ (1 / 3));
first = floor(min(centres - reach, [], 2)) - 1;
last = ceil(max(centres + reach, [], 2)) + 1;
bp.x0 = first(1) - 1;
bp.y0 = first(2) - 1;
bp.cells = zeros(last(2) - first(2) + 1, last(1) - first(1) + 1);
xs = max(first(1), 1):min(last(1), cols);
ys = max(first(2), 1):min(last(2), rows);
bp.map = zeros(size(bp.cells));
if ~isempty(xs) && ~isempty(ys)
  cells = colourbins(small(ys, xs, :), bins);
  bp.cells(ys - bp.y0, xs - bp.x0) = cells;
  bp.map(ys - bp.y0, xs - bp.x0) = share(cells);
end
end
