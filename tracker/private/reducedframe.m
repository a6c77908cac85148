function [small, f] = reducedframe(img, halfaxes, maxpixels)
% The frame reduced by the smallest whole factor f at which an ellipse of
% these half-axes covers at most maxpixels pixels: each pixel of SMALL is
% the mean of an f x f block of IMG, reduced pixel X covering the pixels
% f(X-1)+1 to fX (rows and columns that do not fill a block are dropped).
% See tocoarse for the mapping of positions.
[rows, cols, ~] = size(img);
f = ceil(sqrt(pi * halfaxes(1) * halfaxes(2) / maxpixels));
f = min(max(f, 1), min(rows, cols));
if f == 1
  small = img;
else
  small = blockmean(img, f);
end
end
