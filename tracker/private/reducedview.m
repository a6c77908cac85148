function view = reducedview(img, halfaxes, low, high, maxpixels)
% The part of the frame within the bounds LOW = [least x; least y] and
% HIGH = [greatest x; greatest y] (full-frame pixels), reduced by the
% smallest whole factor F at which an ellipse of half-axes HALFAXES covers
% at most MAXPIXELS pixels: each pixel is the mean of an F x F block
% (BLOCKMEAN). Block X of the frame covers the pixels F(X-1)+1 to FX; the
% view holds the blocks the bounds touch, at least one, within the
% frame's whole blocks, and OFFSET = [blocks before it across; blocks
% above it]. TOVIEW maps full-frame positions onto the view.
[rows, cols, ~] = size(img);
f = ceil(sqrt(pi * halfaxes(1) * halfaxes(2) / maxpixels));
% Held to 1 and to the frame's shorter side (NaN too takes 1); tests on a
% number cost less than calls of MIN and MAX.
if ~(f >= 1)
  f = 1;
end
if f > rows || f > cols
  f = min(rows, cols);
end
blocks = [floor(cols / f); floor(rows / f)];
first = min(max(ceil(floor(low) / f), 1), blocks);
last = max(min(ceil(ceil(high) / f), blocks), first);
view.f = f;
view.offset = first - 1;
view.image = blockmean(img, f, [first; last - first + 1]);
end
