%TINTOVAL Kernel-weighted colour histograms of elliptical image regions.
%   H = TINTOVAL(IMG, CENTRES, SHAPES) returns one normalised colour
%   histogram per elliptical region of the colour image IMG.
%   H = TINTOVAL(IMG, CENTRES, SHAPES, NP, E1, E2, E3) sets the point count
%   and the bin edges of the three channels.
%   [H, Z3, Z2] = TINTOVAL(...) also returns two arrays of zeros.
%
%   Arguments (all full, real, double arrays except NP):
%     IMG      n x m x k image, k >= 3; planes 1 to 3 are channels 1 to 3,
%              further planes are not read. Pixel values of any scale.
%     CENTRES  2 x N: row 1 the column coordinate x, row 2 the row
%              coordinate y of each region's centre, counted from 1.
%     SHAPES   3 x N: half-axes a and b and angle theta (radians) of each
%              region. a lies along (cos theta, sin theta) in (x, y), so at
%              theta = 0 it runs along the columns and b along the rows.
%     NP       point count, default 100: any real numeric or logical array;
%              its first value truncated toward zero, 0 to 2147483647. It
%              sets only the middle size of Z3 and Z2.
%     E1,E2,E3 bin edges of channels 1, 2, 3: rows or columns of at least
%              two ascending values, Nx+1, Ny+1 and Nz+1 of them. Default
%              0:32:256 (8 bins), which fits pixel values 0 to 255.
%              Bin k covers E(k) <= z < E(k+1); the last also takes E(end).
%
%   Results:
%     H   (Nx*Ny*Nz) x N: column i is the histogram of region i, an
%         Nx x Ny x Nz array with the channel-1 bin varying fastest.
%         Every image pixel inside the ellipse, q = u^2/b^2 + v^2/a^2 < 1
%         with (v, u) the pixel's offset along the a and b axes, counts
%         with weight 1 - q^2; the column is divided by the sum of the
%         weights of all inside pixels, so it sums to 1 when every pixel
%         finds a bin in all three channels and to less when some do not.
%         A region with no pixel inside, a NaN in its centre or shape, or
%         a half-axis of 0 or less has a zero column.
%     Z3  3 x NP x N zeros.
%     Z2  2 x NP x N zeros.
%
%   Messages (the first failed check, in argument order):
%     At least 3 inputs are required
%     First input must be a full real double array
%     First input has more than 2147483647 elements
%     First input must at least a Matrix (n x m x 3)
%     Second input must be a full real double array
%     Second input has more than 2147483647 elements
%     Second input be (2 x N)
%     Third input must be a full real double array
%     Third input has more than 2147483647 elements
%     Third input be (3 x N)
%     Fourth input must be a number from 0 to 2147483647
%     Fifth input must be a full real double array
%     Fifth input has more than 2147483647 elements
%     Fifth input be vector
%     Sixth input must be a full real double array
%     Sixth input has more than 2147483647 elements
%     Sixth input be vector
%     Sixth input be (1 x (Nx + 1)) or ((Nx + 1)x1)
%     Seventh input must be a full real double array
%     Seventh input has more than 2147483647 elements
%     Seven input be vector
%     Seven input be (1 x (Nx + 1)) or ((Nx + 1)x1)
%     Bin counts give more than 2147483647 histogram cells
%     Histograms of all regions exceed 2147483647 values
%     Point count and regions exceed 2147483647 values
%
%   Example:
%     img = double(imread('frame.png'));
%     H = tintoval(img, [120; 80], [20; 15; 0]);
%     bar(H)
%
%   See also SWARMSTAT, LOTDRAW.

%!test
%! img = zeros(7, 7, 3);
%! img(5, 5, 1) = 255;
%! H = tintoval(img, [5; 5], [2; 1; 0]);
%! assert(size(H), [512 1]);
%! assert(H([1 8]), [1.875; 1] / 2.875, eps);
%!error <Third input be \(3 x N\)> tintoval(zeros(4, 4, 3), [2; 2], [1; 1])
