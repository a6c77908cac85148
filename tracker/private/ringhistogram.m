function h = ringhistogram(bp, centre, reach, surround, cellcount)
% The normalised colour histogram of the ring around a target on the
% back-projection's image: the pixels of the box of half-extents
% SURROUND * REACH about CENTRE that lie outside the box of half-extents
% REACH and within the image, all counting alike; zeros when there are
% none.
[rows, cols] = size(bp.cells);
first = max(ceil(centre - surround * reach), 1);
last = min(floor(centre + surround * reach), [cols; rows]);
outer = bp.cells(first(2):last(2), first(1):last(1));
first = max(ceil(centre - reach), 1);
last = min(floor(centre + reach), [cols; rows]);
inner = bp.cells(first(2):last(2), first(1):last(1));
% The outer box counts up and the inner one (within it) down; an entry
% of weight 0 in cell 1 keeps the lists from being empty.
h = accumarray([outer(:); inner(:); 1], [ones(numel(outer), 1); -ones(numel(inner), 1); 0], ...
               [cellcount 1]);
h = h / max(numel(outer) - numel(inner), 1);
end
