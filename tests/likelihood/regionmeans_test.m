% regionmeans inside Octave, against the built module.

%!function [means, evidence] = by_the_map(image, share, centres, shapes, points, weights)
%! % The back-projection map of the whole image (SHARE of each pixel's
%! % cell from COLOURBINS, 0 at a pixel with a value that has no bin),
%! % sampled at the placed points, the weighted sums added one point at a
%! % time; and the sums of the weights of the points on a pixel that has a
%! % cell.
%! [~, cells] = colourbins(round(numel(share) ^ (1 / 3)), image);
%! has_bin = cells > 0;
%! map = zeros(size(cells));
%! map(has_bin) = share(cells(has_bin));
%! [rows, cols, ~] = size(image);
%! N = size(centres, 2);
%! P = size(points, 2);
%! ac = shapes(1, :) .* cos(shapes(3, :));
%! as = shapes(1, :) .* sin(shapes(3, :));
%! bc = shapes(2, :) .* cos(shapes(3, :));
%! bs = shapes(2, :) .* sin(shapes(3, :));
%! x = floor((centres(1, :) + 0.5) + (points(1, :)' * ac - points(2, :)' * bs));
%! y = floor((centres(2, :) + 0.5) + (points(1, :)' * as + points(2, :)' * bc));
%! inside = x >= 1 & x <= cols & y >= 1 & y <= rows;
%! values = zeros(P, N);
%! values(inside) = map(y(inside) + rows * (x(inside) - 1));
%! seen = false(P, N);
%! seen(inside) = has_bin(y(inside) + rows * (x(inside) - 1));
%! means = zeros(size(weights, 1), N);
%! evidence = zeros(size(weights, 1), N);
%! for p = 1:P
%!   means = means + weights(:, p) * values(p, :);
%!   evidence(:, seen(p, :)) = evidence(:, seen(p, :)) + weights(:, p);
%! end
%!endfunction

%!function [image, share, centres, shapes, points] = scene(rows, cols, B, N)
%! rand('state', rows + B);
%! image = floor(4 * 256 * rand(rows, cols, 3)) / 4;
%! share = rand(B ^ 3, 1) .* 2 .^ round(8 * randn(B ^ 3, 1));
%! centres = [cols; rows] .* (1.4 * rand(2, N) - 0.2);
%! shapes = [0.3 * [cols; rows] .* rand(2, N); 8 * rand(1, N) - 4];
%! [u, v] = meshgrid((-7:2:7) / 8 * 1.5);
%! points = [u(:)'; v(:)'];
%!endfunction

%!test
%! % Bit for bit the map a user builds, for the tracker's sizes and others.
%! for c = [60 60 8 300 1; 90 120 8 1 3; 17 23 1 30 2; 31 7 3 20 4]'
%!   [image, share, centres, shapes, points] = scene(c(1), c(2), c(3), c(4));
%!   weights = rand(c(5), size(points, 2)) - 0.3;
%!   [want, want_evidence] = by_the_map(image, share, centres, shapes, points, weights);
%!   assert(regionmeans(image, share, centres, shapes, points, weights), want);
%!   [means, evidence] = regionmeans(image, share, centres, shapes, points, weights);
%!   assert(means, want);
%!   assert(evidence, want_evidence);
%! end

%!test
%! % Values at and past either end of the bins (no evidence past them), NaN
%! % pixels, points past every edge, NaN and infinite centres and shapes;
%! % the share as a row.
%! [image, share, centres, shapes, points] = scene(20, 30, 4, 40);
%! image(1:3, :, 1) = -7;
%! image(4:6, :, 2) = 256;
%! image(7:9, :, 3) = Inf;
%! image(10, :, 2) = NaN;
%! image(11, :, 1) = -0;
%! image(12, :, 3) = 256 + eps(256);
%! image(13, :, 2) = 255.999;
%! image(:, 1:4, 1) = 1e300;
%! centres(:, 1:4) = [0.5 30.5 -1e300 NaN; 0.5 20.5 3 5];
%! shapes(:, 5:8) = [NaN 2 0 Inf; 1 Inf 0 1; 0 0 0 NaN];
%! weights = rand(2, size(points, 2));
%! [want, want_evidence] = by_the_map(image, share, centres, shapes, points, weights);
%! [means, evidence] = regionmeans(image, share', centres, shapes, points, weights);
%! assert(means, want);
%! assert(evidence, want_evidence);
%! assert(want(:, [3 4 5 8]), zeros(2, 4));
%! assert(evidence(:, [3 4 5 8]), zeros(2, 4));
%! assert(any(evidence(:) > 0 & evidence(:) < sum(weights, 2)(1)));

%!test
%! % tintoval with the edges of colourbins and regionmeans bin every value
%! % alike, in each channel, for every bin count the tracker allows: the
%! % edges and the doubles beside them, values within, at and past the
%! % ends, NaN and infinite values; both drop the same values.
%! for B = 1:32
%!   edges = colourbins(B);
%!   z = [edges, edges - eps(edges), edges - eps(edges) / 2, edges + eps(edges), ...
%!        0.5, 127.5, 255.999, 256 + eps(256), -0, -realmin, -1, 300, 1e300, -1e300, NaN, Inf, -Inf];
%!   V = numel(z);
%!   centres = [1:V; ones(1, V)];
%!   for c = 1:3
%!     image = 100 * ones(1, V, 3);
%!     image(1, :, c) = z;
%!     [cells, evidence] = regionmeans(image, (1:B ^ 3)', centres, zeros(3, V), [0; 0], 1);
%!     E = {[0 256], [0 256], [0 256]};
%!     E{c} = edges;
%!     H = tintoval(image, centres, repmat([0.5; 0.5; 0], 1, V), 0, E{:});
%!     assert(all(H(:) == 0 | H(:) == 1) && all(sum(H, 1) <= 1));
%!     [tintoval_bin, pixel] = find(H);
%!     tintoval_bin = tintoval_bin(:)';  % a row when B is 1
%!     pixel = pixel(:)';
%!     binned = false(1, V);
%!     binned(pixel) = true;
%!     assert(evidence, double(binned));
%!     assert(mod(floor((cells(pixel) - 1) / B ^ (c - 1)), B), tintoval_bin - 1);
%!     assert(cells(~binned), zeros(1, sum(~binned)));
%!     [~, colourbins_cells] = colourbins(B, image);
%!     assert(colourbins_cells, cells);
%!     % The top edge in the last bin, each other edge opens its bin.
%!     assert(tintoval_bin(1:B + 1), [1:B, B]);
%!   end
%! end

%!test
%! % The mean over the points with evidence: a region half off the image
%! % of one colour gives that colour's share, whatever part of it is off.
%! image = 200 * ones(10, 10, 3);
%! share = (1:8)';
%! [u, v] = meshgrid((-3:2:3) / 4);
%! points = [u(:)'; v(:)'];
%! weights = ones(1, 16) / 16;
%! [means, evidence] = regionmeans(image, share, [1 5 10; 5 5 10], [4 4 4; 4 4 4; 0 0 0], points, weights);
%! assert(means ./ evidence, [8 8 8], eps);
%! assert(evidence(2), 1);
%! assert(evidence([1 3]) < 1);

%!test
%! % The largest B, an image without rows, and empty counts.
%! image = reshape([37.5 255.5 0 0 200 256], 1, 2, 3);
%! share = (1:256 ^ 3)';
%! assert(regionmeans(image, share, [1.5; 1], [0.5; 1; 0], [-1 1; 0 0], [1 1000]), ...
%!        (37 + 65536 * 200 + 1) + 1000 * (255 + 65536 * 255 + 1));
%! assert(regionmeans(zeros(0, 5, 3), 1, [1; 1], [1; 1; 0], [0; 0], [1; 2]), [0; 0]);
%! assert(size(regionmeans(zeros(4, 4, 3), 1, zeros(2, 0), zeros(3, 0), zeros(2, 3), ones(2, 3))), [2 0]);
%! assert(regionmeans(zeros(4, 4, 3), 1, ones(2, 3), zeros(3, 3), zeros(2, 0), zeros(2, 0)), zeros(2, 3));
%! assert(size(regionmeans(zeros(4, 4, 3), 1, ones(2, 3), zeros(3, 3), zeros(2, 4), zeros(0, 4))), [0 3]);

%!test
%! % Each refusal with its identifier.
%! I = zeros(4, 5, 3);
%! S = ones(8, 1);
%! C = [2; 2];
%! R = [1; 1; 0];
%! P = [0; 0];
%! W = 1;
%! cases = {{I, S, C, R, P}, 'inputCount'
%!          {single(I), S, C, R, P, W}, 'imageType'
%!          {zeros(4, 5), S, C, R, P, W}, 'imageShape'
%!          {I, int8(S), C, R, P, W}, 'shareType'
%!          {I, ones(9, 1), C, R, P, W}, 'shareShape'
%!          {I, ones(2, 4), C, R, P, W}, 'shareShape'
%!          {I, zeros(1, 0), C, R, P, W}, 'shareShape'
%!          {I, zeros(0, 1), C, R, P, W}, 'shareShape'
%!          {I, [], C, R, P, W}, 'shareShape'
%!          {I, S, complex(C), R, P, W}, 'centresType'
%!          {I, S, [C; 1], R, P, W}, 'centresShape'
%!          {I, S, C, sparse(R), P, W}, 'shapesType'
%!          {I, S, C, [R R], P, W}, 'shapesShape'
%!          {I, S, C, R, true(2, 1), W}, 'pointsType'
%!          {I, S, C, R, [P; 0], W}, 'pointsShape'
%!          {I, S, C, R, P, {1}}, 'weightsType'
%!          {I, S, C, R, P, [1 1]}, 'weightsShape'};
%! for k = 1:rows(cases)
%!   args = cases{k, 1};
%!   assert(refusal_identifier(@() regionmeans(args{:})), ['colourpf:regionmeans:' cases{k, 2}]);
%! end

%!error <First input must be an n x m x 3 array> regionmeans(zeros(4, 5), ones(8, 1), [2; 2], [1; 1; 0], [0; 0], 1)
%!error <Fourth input must be a 3 x N array with the Third input's N columns> regionmeans(zeros(4, 5, 3), ones(8, 1), [2; 2], [1 1; 1 1; 0 0], [0; 0], 1)
%!error <Sixth input must be an M x P array with the Fifth input's P columns> regionmeans(zeros(4, 5, 3), ones(8, 1), [2; 2], [1; 1; 0], [0; 0], [1 1])
