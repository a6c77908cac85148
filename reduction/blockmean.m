%BLOCKMEAN An image reduced by a whole factor, each pixel a block's mean.
%   SMALL = BLOCKMEAN(IMG, F) returns the image IMG (n x m or n x m x k)
%   reduced F times: SMALL is floor(n/F) x floor(m/F) (x k), and
%   SMALL(Y, X, p) is the mean of the F x F block of IMG's rows
%   F*(Y-1)+1 to F*Y and columns F*(X-1)+1 to F*X in plane p. Rows and
%   columns past the last whole block are left out.
%   SMALL = BLOCKMEAN(IMG, F, [X Y W H]) reduces only the blocks X to
%   X+W-1 (across) and Y to Y+H-1 (down) of that grid, counted from 1:
%   SMALL is H x W (x k), SMALL(1, 1, :) the mean of block (X, Y). The
%   blocks must lie among the image's whole blocks (W or H may be 0).
%
%   Arguments:
%     IMG  full, real, double array of two or three dimensions.
%     F    a whole number from 1 to 2147483647, of any numeric class or
%          logical; larger than n or m it gives an empty result.
%     BLOCKS  [X Y W H], a full real double row or column of four whole
%             numbers.
%
%   Each mean is formed the same way on every machine: within a block the
%   values of each image column are added from the top, those column sums
%   are added from the left, each sum starting at 0, and the total is
%   divided by F*F. Infinities and NaNs pass through.
%
%   A pixel X of SMALL covers the pixels F*(X-1)+1 to F*X of IMG, so a
%   position x in IMG lies at (x + (F-1)/2) / F in SMALL.
%
%   Messages (the first failed check, in argument order):
%     Usage: small = blockmean(img, f, blocks);
%     First input must be a full real double array
%     First input has more than 2147483647 elements
%     First input has a dimension above 2147483647
%     First input must be an n x m or n x m x k array
%     Second input must be a whole number from 1 to 2147483647
%     Third input must be four whole numbers [x y w h] of blocks within the image
%
%   Example:
%     img = double(imread('frame.png'));
%     small = blockmean(img, 4);      % a quarter of the width and height
%     part = blockmean(img, 4, [11 6 20 10]);   % pixels 41..120, 21..60
%
%   See also TINTOVAL.

%!assert(blockmean([1 3 9; 5 7 9; 9 9 9], 2), 4)
%!assert(size(blockmean(zeros(6, 8, 3), 2, [2 1 3 2])), [2 3 3])
%!error <Usage: small = blockmean\(img, f, blocks\);> blockmean(1)
