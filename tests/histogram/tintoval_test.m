% tintoval inside Octave, against the built module.

%!shared img, centres, shapes
%! img = zeros(7, 7, 3);
%! img(5, 4, 1) = 40; img(5, 5, 1) = 70; img(5, 6, 1) = 100;
%! centres = [5; 5];
%! shapes = [2; 1; 0];

%!test
%! [H, Z3, Z2] = tintoval(img, centres, shapes);
%! S = 0.9375 + 1 + 0.9375;
%! want = zeros(512, 1);
%! want(2:4) = [0.9375; 1; 0.9375] * (1 / S);
%! assert(H, want);
%! assert(size(Z3), [3 100]);
%! assert(size(Z2), [2 100]);

%!test
%! H = tintoval(img, [centres, centres], [shapes, [2; 1; pi/2]], 2.9, 0:64:256, [0; 256], [0 128 256]);
%! assert(size(H), [4 * 1 * 2, 2]);
%! assert(sum(H), [1 1], 1e-15);

%!test
%! [H, Z3, Z2] = tintoval(img, zeros(2, 0), zeros(3, 0), 0);
%! assert(size(H), [512 0]);
%! assert(size(Z3), [3 0 0]);
%! assert(size(Z2), [2 0 0]);

%!test
%! % The zero results are made only when asked for: no memory for them here.
%! H = tintoval(zeros(4, 4, 3), [2; 2], [1; 1; 0], 1e8);
%! assert(size(H), [512 1]);
%! H = tintoval(zeros(4, 4, 3), [2; 2], [1; 1; 0], 2147483647);
%! assert(size(H), [512 1]);

%!error <Point count and regions exceed 2147483647 values> [H, Z3] = tintoval(zeros(4, 4, 3), [2; 2], [1; 1; 0], 1e9)

%!test
%! planes = cat(3, img, ones(7, 7));
%! assert(tintoval(planes, centres, shapes), tintoval(img, centres, shapes));

%!test
%! % Evenly spaced subnormal edges bin by the rule E(k) <= z < E(k+1).
%! for E = {(0:3) * 4.9e-324, [0 1e-310 2e-310 3e-310]}
%!   H = tintoval(zeros(3, 3, 3), [2; 2], [1; 1; 0], 0, E{1}, E{1}, E{1});
%!   want = zeros(27, 1);
%!   want(1) = 1;
%!   assert(H, want);
%! end

%!test
%! % An infinite half-axis gives the strip about the other axis at every
%! % angle, 0 included; both infinite count every pixel alike.
%! strip = ones(9, 9, 3);
%! strip(5, :, 1) = 40;
%! for theta = [0 1e-300]
%!   H = tintoval(strip, [5; 5], [Inf; 1; theta], 0, [0 32 64], [0 2], [0 2]);
%!   assert(H, [0; 1]);
%! end
%! H = tintoval(strip, [5; 5], [Inf; 1; 0.2], 0, [0 32 64], [0 2], [0 2]);
%! assert(sum(H), 1, 1e-12);
%! assert(H(1) > 0 && H(2) > 0);
%! H = tintoval(strip, [-50; 5], [Inf; Inf; 0], 0, [0 32 64], [0 2], [0 2]);
%! assert(H, [72; 9] / 81, 1e-15);

%!error <At least 3 inputs are required> tintoval(img, centres)
%!error <First input must be a full real double array> tintoval(uint8(img), centres, shapes)
%!error <First input must be a full real double array> tintoval(single(img), centres, shapes)
%!error <First input has a dimension above 2147483647> tintoval(zeros(0, 2^31, 3), centres, shapes)
%!error <First input must at least a Matrix \(n x m x 3\)> tintoval(img(:, :, 1:2), centres, shapes)
%!error <Second input must be a full real double array> tintoval(img, {1}, shapes)
%!error <Second input be \(2 x N\)> tintoval(img, [1; 2; 3], shapes)
%!error <Third input must be a full real double array> tintoval(img, centres, sparse(shapes))
%!error <Third input be \(3 x N\)> tintoval(img, centres, [1; 2])
%!error <Fourth input must be a number from 0 to 2147483647> tintoval(img, centres, shapes, -1)
%!error <Fourth input must be a number from 0 to 2147483647> tintoval(img, centres, shapes, 'a')
%!error <Fourth input must be a number from 0 to 2147483647> tintoval(img, centres, shapes, sparse([0 5]))
%!error <Fifth input must be a full real double array> tintoval(img, centres, shapes, 1, int8([0 1]))
%!error <Fifth input be vector> tintoval(img, centres, shapes, 1, 0)
%!error <Sixth input be \(1 x \(Nx \+ 1\)\) or \(\(Nx \+ 1\)x1\)> tintoval(img, centres, shapes, 1, [0 1], ones(2))
%!error <Seven input be vector> tintoval(img, centres, shapes, 1, [0 1], [0 1], ones(1, 2, 2))
%!error <Fifth input must be non-decreasing edges without NaN> tintoval(img, centres, shapes, 1, 256:-32:0)
%!error <Fifth input must be non-decreasing edges without NaN> tintoval(img, centres, shapes, 1, [0 NaN 256])
%!error <Sixth input must be non-decreasing edges without NaN> tintoval(img, centres, shapes, 1, [0 1], [0 2 1])
%!error <Seventh input must be non-decreasing edges without NaN> tintoval(img, centres, shapes, 1, [0 1], [0 1], [NaN; 1])
%!test
%! % Equal neighbours make an empty bin; a value on them goes to the later bin.
%! H = tintoval(img, centres, shapes, 0, [0 40 40 256], [-Inf Inf], [0 0 1]);
%! assert(H, [0; 0; 0; 0; 0; 1]);

%!error <Seventh input must be a full real double array> tintoval(img, centres, shapes, 1, [0 1], [0 1], [0 1] + 1i)

%!test
%! % Each refusal carries its identifier as well as its text.
%! img = zeros(7, 7, 3);
%! c = [5; 5];
%! s = [2; 1; 0];
%! cases = {
%!   @() tintoval(img, c), 'inputCount'
%!   @() tintoval(single(img), c, s), 'imageType'
%!   @() tintoval(zeros(0, 2^31, 3), c, s), 'imageSize'
%!   @() tintoval(img(:, :, 1), c, s), 'imageShape'
%!   @() tintoval(img, {1}, s), 'centresType'
%!   @() tintoval(img, [1; 2; 3], s), 'centresShape'
%!   @() tintoval(img, c, [1; 2]), 'shapesShape'
%!   @() tintoval(img, c, s, -1), 'pointCount'
%!   @() tintoval(img, c, s, 1, 0), 'edges1Shape'
%!   @() tintoval(img, c, s, 1, [0 NaN 1]), 'edges1Order'
%!   @() tintoval(img, c, s, 1, [0 1], ones(1, 2, 2)), 'edges2Dimensions'
%!   @() tintoval(img, c, s, 1, [0 1], ones(2)), 'edges2Shape'
%!   @() tintoval(img, c, s, 1, [0 1], [0 1], [1 0]), 'edges3Order'
%!   @() tintoval(img, c, s, 1, 0:65537, 0:65537), 'binCells'
%!   };
%! for k = 1:size(cases, 1)
%!   assert(refusal_identifier(cases{k, 1}), ['colourpf:tintoval:' cases{k, 2}]);
%! end
