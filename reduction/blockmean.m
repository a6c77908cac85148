%BLOCKMEAN An image reduced by a whole factor, each pixel a block's mean.
%   SMALL = BLOCKMEAN(IMG, F) returns the image IMG (n x m or n x m x k)
%   reduced F times: SMALL is floor(n/F) x floor(m/F) (x k), always
%   double, and SMALL(Y, X, p) is the mean of the F x F block of IMG's rows
%   F*(Y-1)+1 to F*Y and columns F*(X-1)+1 to F*X in plane p. Rows and
%   columns past the last whole block are left out.
%   SMALL = BLOCKMEAN(IMG, F, [X Y W H]) reduces only the blocks X to
%   X+W-1 (across) and Y to Y+H-1 (down) of that grid, counted from 1:
%   SMALL is H x W (x k), SMALL(1, 1, :) the mean of block (X, Y). The
%   blocks must lie among the image's whole blocks (W or H may be 0).
%
%   Arguments:
%     IMG  full, real, double or uint8 array of two or three dimensions;
%          a uint8 image is read as it is, without a double copy.
%     F    a whole number from 1 to 2147483647, of any numeric class or
%          logical; larger than n or m it gives an empty result.
%     BLOCKS  [X Y W H], a full real double row or column of four whole
%             numbers.
%
%   Each mean is formed the same way on every machine: within a block the
%   values of each image column are added from the top, those column sums
%   are added from the left, each sum starting at 0, and the total is
%   divided by F*F. Infinities and NaNs pass through. A uint8 image's
%   bytes are taken as their double values and summed the same way, so
%   BLOCKMEAN(IMG, F) equals BLOCKMEAN(DOUBLE(IMG), F) bit for bit.
%
%   A pixel X of SMALL covers the pixels F*(X-1)+1 to F*X of IMG, so a
%   position x in IMG lies at (x + (F-1)/2) / F in SMALL.
%
%   Messages (the first failed check, in argument order), with their
%   identifiers colourpf:blockmean:<name>:
%     inputCount     Usage: small = blockmean(img, f, blocks);
%     imageType      First input must be a full real double or uint8 array
%     imageElements  First input has more than 2147483647 elements
%     imageSize      First input has a dimension above 2147483647
%     imageShape     First input must be an n x m or n x m x k array
%     factor         Second input must be a whole number from 1 to 2147483647
%     blocks         Third input must be four whole numbers [x y w h] of
%                    blocks within the image
%
%   Example:
%     img = imread('frame.png');      % uint8, read as it is
%     small = blockmean(img, 4);      % a quarter of the width and height
%     part = blockmean(img, 4, [11 6 20 10]);   % pixels 41..120, 21..60
%
%   Threads: a call that reads enough values (some 260000 and more)
%   shares its columns of blocks out among several threads of the process,
%   with results bit for bit those of one thread. The environment variable
%   COLOURPF_THREADS sets the number of threads (1 keeps every call on the
%   calling thread); unset, or anything but a whole number of at least 1,
%   it is the number of processors the process may run on. The threads
%   end with the module (clear blockmean).
%
%   Speed on one 480 x 640 x 3 uint8 frame (bench/blockmean_vs_octave.m,
%   one run on a shared 15-core machine), on all cores, against
%   converting it first and against the reduction with reshape and two
%   sums on DOUBLE(IMG):
%     F   BLOCKMEAN(IMG, F)   BLOCKMEAN(DOUBLE(IMG), F)     reshape, sum
%     2        1.29 ms           5.76 ms  (4.5 times)     7.79 ms  (6.0)
%     3        0.65 ms           5.19 ms  (8.0)           6.85 ms  (10.6)
%     4        0.43 ms           5.22 ms  (12.3)          5.75 ms  (13.5)
%     6        0.39 ms           4.65 ms  (11.8)          5.62 ms  (14.3)
%     8        0.30 ms           4.32 ms  (14.5)          5.28 ms  (17.7)
%
%   See also TINTOVAL.

%!assert(blockmean([1 3 9; 5 7 9; 9 9 9], 2), 4)
%!assert(size(blockmean(zeros(6, 8, 3), 2, [2 1 3 2])), [2 3 3])
%!error <Usage: small = blockmean\(img, f, blocks\);> blockmean(1)
%!assert(blockmean(uint8([1 3 9; 5 7 9; 9 9 9]), 2), 4)
%!error <First input must be a full real double or uint8 array> blockmean(int16(1), 1)
