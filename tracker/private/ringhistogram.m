function h = ringhistogram(image, centre, reach, surround, edges)
% The normalised colour histogram of the ring around a target on IMAGE:
% the pixels of the box of half-extents SURROUND * REACH about CENTRE
% that lie outside the box of half-extents REACH and within the image,
% all counting alike; zeros when there are none. TINTOVAL with infinite
% half-axes gives the histogram of the outer box with the inner box's
% pixels made NaN (which have no bin), over all its pixels.
[rows, cols, ~] = size(image);
reaches = [surround * reach, reach];
first = max(ceil(centre - reaches), 1);
last = min(floor(centre + reaches), [cols; rows]);
box = image(first(2, 1):last(2, 1), first(1, 1):last(1, 1), :);
n_outer = size(box, 1) * size(box, 2);
inner = first(:, 2) - first(:, 1) + 1;
inner_last = last(:, 2) - first(:, 1) + 1;
box(inner(2):inner_last(2), inner(1):inner_last(1), :) = NaN;
n_inner = max(inner_last(2) - inner(2) + 1, 0) * max(inner_last(1) - inner(1) + 1, 0);
h = tintoval(box, [1; 1], [Inf; Inf; 0], 0, edges, edges, edges);
% The histogram times the pixel count is the whole counts of the ring's
% colours but for rounding; rounding keeps an absent colour at exactly 0
% (a residue of 1e-17 would pass for the ring's rarest colour).
h = round(n_outer * h) / max(n_outer - n_inner, 1);
end
