function bp = backprojection(small, share, centres, reach)
% The target-likelihood map of the part of a (reduced) frame that the
% boxes of CENTRES and half-extents REACH (one column each) cover, clipped
% to the frame: each pixel holds SHARE of its colour cell (see
% COLOURBINS). Also its colour cells and the frame column and row just
% before it.
[rows, cols, ~] = size(small);
bins = round(numel(share) ^ (1 / 3));
first = max(floor(min(centres - reach, [], 2)), 1);
last = min(ceil(max(centres + reach, [], 2)), [cols; rows]);
last = max(last, first);
bp.x0 = first(1) - 1;
bp.y0 = first(2) - 1;
bp.cells = colourbins(small(first(2):last(2), first(1):last(1), :), bins);
bp.map = share(bp.cells);
end
