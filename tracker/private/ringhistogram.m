function h = ringhistogram(bp, centre, reach, surround, cellcount)
% The normalised colour histogram of the ring around a target on the
% back-projection's patch: the pixels of the box of half-extents
% SURROUND * REACH about CENTRE that lie outside the box of half-extents
% REACH and within the frame, all counting alike; zeros when there are
% none.
[rows, cols] = size(bp.cells);
[x, y] = meshgrid(bp.x0 + (1:cols), bp.y0 + (1:rows));
dx = abs(x - centre(1));
dy = abs(y - centre(2));
ring = dx <= surround * reach(1) & dy <= surround * reach(2) & (dx > reach(1) | dy > reach(2)) & bp.cells > 0;
h = accumarray(bp.cells(ring), 1, [cellcount 1]) / max(nnz(ring), 1);
end
