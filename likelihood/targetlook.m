%TARGETLOOK The look of a tracker's estimate on its view, in one call.
%   [H, REACH, CONTRAST, INSIDE, FILL, UPRIGHT, RING] = TARGETLOOK(IMAGE,
%   SHARE, CENTRE, SHAPE, POINTS, WEIGHTS, EDGES, SURROUND, F) looks at the
%   rectangle of CENTRE [x; y] and SHAPE [a; b; angle] (half-sides and
%   radians, on the grid of IMAGE) as the tracker looks at its estimate
%   each frame: the colour histogram of its inscribed ellipse, its contrast
%   and upright box, and the histogram of the ring around that box. Each
%   result is to the bit what these give (the tracker's own steps):
%     H         TINTOVAL(IMAGE, CENTRE, SHAPE, 0, EDGES, EDGES, EDGES) with
%               the shape turned by its whole quarter turns q =
%               round(angle / (pi/2)) (angle - q*pi/2, a and b swapped for
%               an odd q), so that the axis nearer x runs along the scan
%   and, from M = REGIONMEANS(IMAGE, SHARE, CENTRE, SHAPE, POINTS, WEIGHTS)
%   with its evidence V (rows: inside the ellipse, the ring, the corners)
%   and m = M ./ max(V, realmin):
%     INSIDE    m(1), the mean share inside the ellipse
%     CONTRAST  m(1) - m(2)
%     FILL      min(max((m(3) - m(2)) / max(CONTRAST, eps), 0), 1): how
%               far the target fills the rectangle's corners
%     UPRIGHT   [a|c| + b|s|; a|s| + b|c|] with c = cos(angle), s =
%               sin(angle): the half-extents of the rectangle's upright box
%     REACH     F * (FILL * UPRIGHT + (1 - FILL) * [sqrt(a^2 c^2 + b^2 s^2);
%               sqrt(a^2 s^2 + b^2 c^2)]): its box between the rectangle's
%               and the ellipse's, F times larger
%     RING      the histogram of the pixels within the box of half-extents
%               SURROUND * UPRIGHT about CENTRE and outside the box of
%               half-extents UPRIGHT (a box of half-extents r about c spans
%               the pixels max(ceil(c - r), 1) to min(floor(c + r), size)),
%               all counting alike, each count over the number of those
%               pixels (at least 1); zeros when there are none
%
%   Arguments (full real double arrays):
%     IMAGE     n x m x 3, values binned by EDGES
%     SHARE     B^3 values (a row or a column), as REGIONMEANS takes it
%     CENTRE    2 x 1; SHAPE 3 x 1
%     POINTS    2 x P points of the rectangle's frame; WEIGHTS 3 x P
%     EDGES     B + 1 non-decreasing edges of each channel, as TINTOVAL
%               takes them (COLOURBINS(B) bins as SHARE does)
%     SURROUND  the ring's outer box, times UPRIGHT (1 or more)
%     F         the factor of REACH
%   Results: H and RING B^3 x 1, REACH and UPRIGHT 2 x 1, the others
%   scalars.
%
%   Messages (the first failed check, in argument order):
%     Usage: [histogram, reach, contrast, inside, fill, upright, ring] = targetlook(image, share, centre, shape, points, weights, edges, surround, f);
%     First input must be an n x m x 3 array
%     Second input must be a vector of B^3 values, B a whole number from 1 to 256
%     Third input must be a 2 x 1 column
%     Fourth input must be a 3 x 1 column
%     Fifth input must be a 2 x P array
%     Sixth input must be a 3 x P array with the Fifth input's P columns
%     Seventh input must be a vector of B + 1 edges, B^3 the Second input's length
%     Seventh input must be non-decreasing edges without NaN
%     Eighth input must be a number
%     Ninth input must be a number
%   and for each input the type and size messages of REGIONMEANS, naming
%   it ("Third input must be a full real double array", ...). Identifiers
%   are colourpf:targetlook:<what>.
%
%   Example:
%     img = 255 * rand(60, 80, 3);
%     edges = colourbins(4);
%     share = rand(64, 1);
%     points = [0 0.5 1.2; 0 0 0];              % inside, ring, corner
%     [H, reach, contrast] = targetlook(img, share, [40; 30], [10; 6; 0.3], ...
%                                       points, eye(3), edges, 1.5, 2);
%
%   See also TINTOVAL, REGIONMEANS, COLOURBINS.

%!test
%! % A uniform image: every pixel in one cell, the ring of a 3 x 3 box in
%! % a 7 x 7 one (40 pixels), the corners as full as the inside.
%! img = 100 * ones(9, 9, 3);
%! [H, reach, contrast, inside, fill, upright, ring] = targetlook(img, [0.75 zeros(1, 7)], [5; 5], ...
%!   [1.5; 1.5; 0], [0 0.9; 0 0.9], [1 0; 0 0; 0 1], [0 128 256], 7 / 3, 2);
%! assert(H(1), 1, eps);
%! assert(ring, [1; zeros(7, 1)]);
%! assert([contrast inside fill], [0.75 0.75 1]);
%! assert([reach upright], [3 1.5; 3 1.5]);
%!error <Usage: \[histogram, reach> targetlook(1)
%!error <Seventh input must be a vector of B \+ 1 edges> targetlook(zeros(2, 2, 3), 1:8, [1; 1], [1; 1; 0], [0; 0], [1; 1; 1], 0:256, 1.5, 1)
%!error <Ninth input must be a number> targetlook(zeros(2, 2, 3), 1:8, [1; 1], [1; 1; 0], [0; 0], [1; 1; 1], [0 128 256], 1.5, [1 2])
