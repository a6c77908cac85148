function h = ringhistogram(image, centre, reach, surround, edges)
% The normalised colour histogram of the ring around a target on IMAGE:
% the pixels of the box of half-extents SURROUND * REACH about CENTRE
% that lie outside the box of half-extents REACH and within the image,
% all counting alike; zeros when there are none. TINTOVAL with infinite
% half-axes gives each box's histogram (every pixel of weight 1).
[outer, n_outer] = boxhistogram(image, centre, surround * reach, edges);
[inner, n_inner] = boxhistogram(image, centre, reach, edges);
% Each box's histogram times its pixel count is whole counts but for
% rounding; rounding the difference keeps an absent colour at exactly 0
% (a residue of 1e-17 would pass for the ring's rarest colour).
h = round(n_outer * outer - n_inner * inner) / max(n_outer - n_inner, 1);
end

function [h, n] = boxhistogram(image, centre, reach, edges)
[rows, cols, ~] = size(image);
first = max(ceil(centre - reach), 1);
last = min(floor(centre + reach), [cols; rows]);
box = image(first(2):last(2), first(1):last(1), :);
n = size(box, 1) * size(box, 2);
h = tintoval(box, [1; 1], [Inf; Inf; 0], 0, edges, edges, edges);
end
