function view = reducedview(img, halfaxes, centres, reach, maxpixels)
% The part of the frame that the boxes of CENTRES and half-extents REACH
% (full-frame pixels, one column each) touch, reduced by the smallest
% whole factor F at which an ellipse of half-axes HALFAXES covers at most
% MAXPIXELS pixels: each pixel is the mean of an F x F block (BLOCKMEAN).
% Block X of the frame covers the pixels F(X-1)+1 to FX; the view holds
% the blocks the boxes touch, at least one, within the frame's whole
% blocks, and OFFSET = [blocks before it across; blocks above it].
% TOVIEW maps full-frame positions onto the view.
[rows, cols, ~] = size(img);
f = ceil(sqrt(pi * halfaxes(1) * halfaxes(2) / maxpixels));
f = min(max(f, 1), min(rows, cols));
blocks = [floor(cols / f); floor(rows / f)];
first = min(max(ceil(floor(min(centres - reach, [], 2)) / f), 1), blocks);
last = max(min(ceil(ceil(max(centres + reach, [], 2)) / f), blocks), first);
view.f = f;
view.offset = first - 1;
view.image = blockmean(img, f, [first; last - first + 1]);
end
