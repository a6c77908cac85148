%REGIONMEANS Weighted means of a colour likelihood at the points of rotated rectangles.
%   MEANS = REGIONMEANS(IMAGE, SHARE, CENTRES, SHAPES, POINTS, WEIGHTS)
%   looks up, for each of N rotated rectangles and each of P points placed
%   in it, the value SHARE gives the colour of the pixel under the point,
%   and returns the M weighted sums of those values of each rectangle:
%   MEANS is M x N, MEANS(:, n) = WEIGHTS * VALUES(:, n). It gives what
%   building the back-projection map SHARE(cells of IMAGE) and sampling it
%   gives, without building the map.
%
%   [MEANS, EVIDENCE] = REGIONMEANS(...) also returns EVIDENCE, M x N: the
%   sums of WEIGHTS(m, p) over the points p of rectangle n that have
%   evidence, those on the image whose pixel has a bin in every channel.
%   A point without evidence (off the image, a NaN, a value past the bins)
%   has the value 0, so MEANS ./ EVIDENCE is the mean over the points with
%   evidence alone: a rectangle partly off the image is judged by what it
%   covers. EVIDENCE is formed only when asked for.
%
%   Arguments:
%     IMAGE    rows x cols x 3, full real double, values nominally 0 to 255.
%     SHARE    full real double row or column of B^3 values, B a whole
%              number from 1 to 256: the value of each colour cell, cell
%              1 + b1 + B*b2 + B^2*b3 for the bins b1, b2, b3 (from 0) of
%              the three channels, as TINTOVAL counts them with the edges
%              COLOURBINS(B).
%     CENTRES  2 x N, full real double: x (column) and y (row) of each
%              rectangle's centre, pixel (r, c) centred at x = c, y = r.
%     SHAPES   3 x N, full real double: half-sides a, b and angle t
%              (radians) of each rectangle.
%     POINTS   2 x P, full real double: the points (u, v) in a rectangle's
%              own frame, u along the turned a side (1 at its end), v
%              along the b side.
%     WEIGHTS  M x P, full real double.
%
%   Each value is defined to the bit. For rectangle n, with
%   ac = a*cos(t), as = a*sin(t), bc = b*cos(t), bs = b*sin(t), point p
%   falls on
%     x = (cx + 0.5) + ((u*ac) - (v*bs)),  y = (cy + 0.5) + ((u*as) + (v*bc))
%   pixel (floor(y), floor(x)). It has evidence when that pixel is on the
%   image (so not for NaN and infinite positions) and each of its channel
%   values z has a bin: 0 <= z <= 256 (-0 included; NaN, infinite values
%   and values past either end have none), bin floor(z * (B / 256)) held to
%   B-1, so that 256 takes the last bin: the bins TINTOVAL gives with the
%   edges COLOURBINS(B), value for value, at the edges too. Its value is
%   then SHARE of its cell, else 0. MEANS(m, n) adds WEIGHTS(m, p) * value
%   from p = 1 to P, one product at a time, from 0; EVIDENCE(m, n) adds
%   WEIGHTS(m, p) itself for the points with evidence, in the same order,
%   from 0. N, P or M may be 0 (an empty M x N result).
%
%   Messages (the first failed check, in argument order):
%     Usage: means = regionmeans(image, share, centres, shapes, points, weights);
%     First input must be a full real double array
%     First input has more than 2147483647 elements
%     First input has a dimension above 2147483647
%     First input must be an n x m x 3 array
%     Second input must be a vector of B^3 values, B a whole number from 1 to 256
%     Third input must be a 2 x N array
%     Fourth input must be a 3 x N array with the Third input's N columns
%     Fifth input must be a 2 x P array
%     Sixth input must be an M x P array with the Fifth input's P columns
%     The M x N means would have more than 2147483647 values
%   and for the second to the sixth input the same three type and size
%   messages as for the first, naming it. Identifiers are
%   colourpf:regionmeans:<what>.
%
%   Example:
%     img = 255 * rand(80, 100, 3);
%     share = rand(512, 1);                     % B = 8
%     [u, v] = meshgrid((-3:2:3) / 4);
%     points = [u(:)'; v(:)'];                  % 16 points
%     weights = ones(1, 16) / 16;               % their mean
%     means = regionmeans(img, share, [50 30; 40 35], [12 8; 9 6; 0 pi/6], points, weights);
%     % a rectangle half off the left edge: the mean over the half on it
%     [m, seen] = regionmeans(img, share, [1; 40], [12; 9; 0], points, weights);
%     covered = m ./ seen;                      % seen is 0.5
%
%   See also TINTOVAL, COLOURBINS, BLOCKMEAN.

%!assert(regionmeans(zeros(3, 3, 3), 0.25, [2; 2], [0; 0; 0], [0; 0], 2), 0.5)
%!assert(regionmeans(255 * ones(3, 3, 3), 1:8, [2; 2], [1; 1; 0], [0 5; 0 0], [1 1; 1 -1]), [8; 8])
%!assert(size(regionmeans(zeros(4, 4, 3), 1, zeros(2, 5), zeros(3, 5), zeros(2, 0), zeros(3, 0))), [3 5])
%!test
%! [means, evidence] = regionmeans(cat(3, [0 256 -1 NaN], zeros(1, 4), zeros(1, 4)), 2, ...
%!                                 [2.5; 1], [2; 1; 0], [-1 -0.5 0 0.5 1; 0 0 0 0 0], 1:5);
%! assert([means, evidence], [2 * (1 + 2), 1 + 2]);
%!error <Usage: means = regionmeans\(image, share, centres, shapes, points, weights\);> regionmeans(1)
%!error <Second input must be a vector of B\^3 values, B a whole number from 1 to 256> regionmeans(zeros(2, 2, 3), 1:9, [1; 1], [1; 1; 0], [0; 0], 1)
%!error <Second input must be a vector of B\^3 values> regionmeans(100 * ones(4, 4, 3), zeros(1, 0), [2; 2], [1; 1; 0], zeros(2, 3), ones(1, 3))
%!error <Second input must be a vector of B\^3 values> regionmeans(100 * ones(4, 4, 3), zeros(0, 1), [2; 2], [1; 1; 0], zeros(2, 3), ones(1, 3))
