function [edges, cells] = colourbins(bins, image)
%COLOURBINS The colour bins that TINTOVAL and REGIONMEANS share.
%   EDGES = COLOURBINS(B) returns the B + 1 bin edges of one colour
%   channel, a row from 0 to 256, that make TINTOVAL put every value in the
%   bin REGIONMEANS gives it, for a share vector of B^3 values:
%     H = tintoval(img, centres, shapes, 0, EDGES, EDGES, EDGES);
%   B is a whole number from 1 to 256.
%
%   [EDGES, CELLS] = COLOURBINS(B, IMAGE) also returns the colour cell of
%   each pixel of IMAGE (rows x cols x 3): CELLS is rows x cols, the cell
%   1 + b1 + B*b2 + B^2*b3 for the bins b1, b2, b3 of the three channels
%   (the row of TINTOVAL's histograms and the index into REGIONMEANS'
%   share), and 0 for a pixel with a value that has no bin.
%
%   The rule: a value z has a bin when 0 <= z <= 256, so NaN, infinite
%   values and values past either end have none (-0 has bin 0). Its bin is
%   floor(z * (B / 256)), held to B - 1 so that 256 takes the last bin.
%   EDGES(k + 1), for k = 1 .. B - 1, is the least double z whose bin is k
%   or more; EDGES(1) is 0 and EDGES(B + 1) 256. TINTOVAL's bin k covers
%   EDGES(k) <= z < EDGES(k + 1) and takes 256 into the last, so both
%   modules bin every value alike, to the last bit at every edge. For B a
%   power of two the edges are (0:B) * (256 / B); for other B some differ
%   in the last bit from linspace(0, 256, B + 1).
%
%   Example:
%     img = 255 * rand(60, 80, 3);
%     [edges, cells] = colourbins(8, img);          % edges 0:32:256
%     H = tintoval(img, [40; 30], [10; 10; 0], 0, edges, edges, edges);
%
%   See also TINTOVAL, REGIONMEANS.

if ~(isnumeric(bins) && isreal(bins) && isscalar(bins) && bins == fix(bins) && ...
     bins >= 1 && bins <= 256)
  error('colourpf:colourbins:bins', 'colourbins: B must be a whole number from 1 to 256');
end
B = double(bins);
scale = B / 256;  % exact: B / 256 and z * scale lose no bit to the division
edges = (0:B) / scale;
for k = 1:B - 1
  % Within a rounding of the least z with floor(z * scale) >= k: step to it.
  z = edges(k + 1);
  while floor(next_below(z) * scale) >= k
    z = next_below(z);
  end
  while floor(z * scale) < k
    z = z + eps(z);
  end
  edges(k + 1) = z;
end
edges(B + 1) = 256;

if nargin > 1
  has_bin = all(image >= 0 & image <= 256, 3);
  b = min(floor(image * scale), B - 1);
  cells = 1 + b(:, :, 1) + B * b(:, :, 2) + B ^ 2 * b(:, :, 3);
  cells(~has_bin) = 0;
end
end

function below = next_below(z)
% The double just below a positive z: the spacing below a power of two is
% half the one above it.
[fraction, ~] = log2(z);
if fraction == 0.5
  below = z - eps(z) / 2;
else
  below = z - eps(z);
end
end

%!assert(colourbins(8), 0:32:256)
%!assert(colourbins(1), [0 256])
%!assert(colourbins(256), 0:256)
%!test
%! [~, cells] = colourbins(2, cat(3, [0 128 256 -1], [255 0 0 0], [0 NaN 0 0]));
%! assert(cells, [3 0 2 0]);
%!error <B must be a whole number from 1 to 256> colourbins(0)
%!error <B must be a whole number from 1 to 256> colourbins(2.5)
