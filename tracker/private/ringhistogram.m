function h = ringhistogram(bp, centre, reach, surround, cellcount)
% The normalised colour histogram of the ring around a target on the
% back-projection's image: the pixels of the box of half-extents
% SURROUND * REACH about CENTRE that lie outside the box of half-extents
% REACH and within the image, all counting alike; zeros when there are
% none.
[rows, cols] = size(bp.cells);
[xs, ys] = box_span(centre, surround * reach, rows, cols);
[xi, yi] = box_span(centre, reach, rows, cols);
outer = bp.cells(ys, xs);
inner = bp.cells(yi, xi);
h = accumarray([outer(:); 1], [ones(numel(outer), 1); 0], [cellcount 1]) - ...
    accumarray([inner(:); 1], [ones(numel(inner), 1); 0], [cellcount 1]);
h = h / max(numel(outer) - numel(inner), 1);
end

function [xs, ys] = box_span(centre, reach, rows, cols)
% The image's columns and rows whose pixel centres lie in the box.
xs = max(ceil(centre(1) - reach(1)), 1):min(floor(centre(1) + reach(1)), cols);
ys = max(ceil(centre(2) - reach(2)), 1):min(floor(centre(2) + reach(2)), rows);
end
