%TINTOVAL Kernel-weighted colour histograms of elliptical image regions.
%   H = TINTOVAL(IMG, CENTRES, SHAPES) returns one normalised colour
%   histogram per elliptical region of the colour image IMG.
%   H = TINTOVAL(IMG, CENTRES, SHAPES, NP, E1, E2, E3) sets the point count
%   and the bin edges of the three channels.
%   [H, Z3, Z2] = TINTOVAL(...) also returns two arrays of zeros, which
%   are made only when asked for.
%
%   Arguments (all full, real, double arrays except NP):
%     IMG      n x m x k image, k >= 3; planes 1 to 3 are channels 1 to 3,
%              further planes are not read. Pixel values of any scale.
%     CENTRES  2 x N: row 1 the column coordinate x, row 2 the row
%              coordinate y of each region's centre, counted from 1.
%     SHAPES   3 x N: half-axes a and b and angle theta (radians) of each
%              region. a lies along (cos theta, sin theta) in (x, y), so at
%              theta = 0 it runs along the columns and b along the rows.
%     NP       point count, default 100: any full (not sparse) real
%              numeric or logical array; its first value truncated toward
%              zero, 0 to 2147483647. It sets only the middle size of Z3
%              and Z2.
%     E1,E2,E3 bin edges of channels 1, 2, 3: rows or columns of at least
%              two non-decreasing values without NaN (equal neighbours make
%              an empty bin), Nx+1, Ny+1 and Nz+1 of them. Default
%              0:32:256 (8 bins), which fits pixel values 0 to 255.
%              Bin k covers E(k) <= z < E(k+1); the last also takes E(end).
%
%   Results:
%     H   (Nx*Ny*Nz) x N: column i is the histogram of region i, an
%         Nx x Ny x Nz array with the channel-1 bin varying fastest.
%         Every image pixel inside the ellipse, q = u^2/b^2 + v^2/a^2 < 1
%         with (v, u) the pixel's offset along the a and b axes, counts
%         with weight 1 - q^2; each cell is then multiplied by 1/S, the
%         reciprocal of the sum S of the weights of all inside pixels, so
%         the column sums to 1 (up to rounding) when every pixel finds a
%         bin in all three channels and to less when some do not.
%         A region with no pixel inside, a NaN in its centre or shape, or
%         a half-axis of 0 or less has a zero column. An infinite half-axis
%         is the limit of ever longer ellipses, at every angle: a = Inf
%         gives the strip |u| < b across the whole image (b = Inf the strip
%         |v| < a), and both infinite count every pixel with weight 1.
%     Z3  3 x NP x N zeros.
%     Z2  2 x NP x N zeros.
%
%   Messages (the first failed check, in argument order), each after the
%   NAME of its identifier colourpf:tintoval:NAME:
%     inputCount        At least 3 inputs are required
%     imageType         First input must be a full real double array
%     imageElements     First input has more than 2147483647 elements
%     imageSize         First input has a dimension above 2147483647
%     imageShape        First input must at least a Matrix (n x m x 3)
%     centresType       Second input must be a full real double array
%     centresElements   Second input has more than 2147483647 elements
%     centresSize       Second input has a dimension above 2147483647
%     centresShape      Second input be (2 x N)
%     shapesType        Third input must be a full real double array
%     shapesElements    Third input has more than 2147483647 elements
%     shapesSize        Third input has a dimension above 2147483647
%     shapesShape       Third input be (3 x N)
%     pointCount        Fourth input must be a number from 0 to 2147483647
%     edges1Type        Fifth input must be a full real double array
%     edges1Elements    Fifth input has more than 2147483647 elements
%     edges1Size        Fifth input has a dimension above 2147483647
%     edges1Shape       Fifth input be vector
%     edges1Order       Fifth input must be non-decreasing edges without NaN
%     edges2Type        Sixth input must be a full real double array
%     edges2Elements    Sixth input has more than 2147483647 elements
%     edges2Size        Sixth input has a dimension above 2147483647
%     edges2Dimensions  Sixth input be vector
%     edges2Shape       Sixth input be (1 x (Nx + 1)) or ((Nx + 1)x1)
%     edges2Order       Sixth input must be non-decreasing edges without NaN
%     edges3Type        Seventh input must be a full real double array
%     edges3Elements    Seventh input has more than 2147483647 elements
%     edges3Size        Seventh input has a dimension above 2147483647
%     edges3Dimensions  Seven input be vector
%     edges3Shape       Seven input be (1 x (Nx + 1)) or ((Nx + 1)x1)
%     edges3Order       Seventh input must be non-decreasing edges without NaN
%     binCells          Bin counts give more than 2147483647 histogram cells
%     histogramValues   Histograms of all regions exceed 2147483647 values
%     zeroValues        Point count and regions exceed 2147483647 values
%   The last is checked only when Z3 is asked for.
%
%   Threads: a call whose regions cover enough pixels (some 65000 box
%   positions and more) shares its regions out among several threads of
%   the process, with results bit for bit those of one thread. The
%   environment variable COLOURPF_THREADS sets the number of threads (1
%   keeps every call on the calling thread); unset, or anything but a whole
%   number of at least 1, it is the number of processors the process may
%   run on. The threads end with the module (clear tintoval).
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
