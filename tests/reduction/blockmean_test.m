% blockmean inside Octave, against the built module.

%!function small = in_order(img, f)
%! % Each block's column sums from the top, added from the left, over f^2.
%! R = floor(size(img, 1) / f);
%! C = floor(size(img, 2) / f);
%! small = zeros(R, C, size(img, 3));
%! for p = 1:size(img, 3)
%!   for X = 1:C
%!     for Y = 1:R
%!       total = 0;
%!       for dx = 1:f
%!         column = 0;
%!         for dy = 1:f
%!           column = column + img(f * (Y - 1) + dy, f * (X - 1) + dx, p);
%!         end
%!         total = total + column;
%!       end
%!       small(Y, X, p) = total / (f * f);
%!     end
%!   end
%! end
%!endfunction

%!test
%! assert(blockmean([1 3 9; 5 7 9; 9 9 9], 2), 4);
%! assert(size(blockmean(zeros(480, 640, 3), 7)), [68 91 3]);
%! assert(size(blockmean(zeros(4, 4, 3), 5)), [0 0 3]);

%!test
%! % Bit for bit the sums in their stated order, on values of many sizes.
%! randn('state', 3);
%! img = randn(23, 31, 3) .* 2 .^ round(20 * randn(23, 31, 3));
%! for f = [1 2 3 5]
%!   assert(blockmean(img, f), in_order(img, f));
%! end
%! whole = blockmean(img, 3);
%! assert(blockmean(img, 3, [2 3 4 2]), whole(3:4, 2:5, :));
%! assert(size(blockmean(img, 3, [11 8 0 0])), [0 0 3]);

%!test
%! % A uint8 image gives, in double, the means of the same image as doubles.
%! img = uint8(mod(reshape(0:(37 * 41 * 3 - 1), 37, 41, 3) * 97, 256));
%! img(1:5:end) = 255;
%! for f = [1 2 3 4 7 8 9 13]
%!   small = blockmean(img, f);
%!   assert(isa(small, 'double'));
%!   assert(isequal(small, blockmean(double(img), f)));
%! end
%! assert(isequal(blockmean(img, 4, [2 3 5 4]), blockmean(double(img), 4, [2 3 5 4])));
%! assert(isequal(blockmean(img(:, :, 1), 3), blockmean(double(img(:, :, 1)), 3)));

%!test
%! % A reduced pixel X covers the pixels f(X-1)+1 to fX.
%! img = zeros(12, 12, 3);
%! img(7:9, 4:6, :) = 9;
%! small = blockmean(img, 3);
%! assert(small(3, 2, :), 9 * ones(1, 1, 3));
%! assert(nnz(small), 3);

%!test
%! % The refusals of the image carry their identifiers for uint8 too.
%! cases = {
%!   @() blockmean(int16(zeros(2)), 2), 'imageType'
%!   @() blockmean(single(zeros(2)), 2), 'imageType'
%!   @() blockmean(uint8(zeros(0, 2^31)), 2), 'imageSize'
%!   @() blockmean(uint8(zeros(2, 2, 3, 2)), 2), 'imageShape'
%!   };
%! for k = 1:size(cases, 1)
%!   assert(refusal_identifier(cases{k, 1}), ['colourpf:blockmean:' cases{k, 2}]);
%! end

%!error <Usage: small = blockmean\(img, f, blocks\);> blockmean(zeros(2))
%!error <First input must be a full real double or uint8 array> blockmean(int16(zeros(2)), 2)
%!error <First input must be a full real double or uint8 array> blockmean(single(zeros(2)), 2)
%!error <First input must be a full real double or uint8 array> blockmean(true(2), 2)
%!error <First input must be an n x m or n x m x k array> blockmean(uint8(zeros(2, 2, 3, 2)), 2)
%!error <First input must be an n x m or n x m x k array> blockmean(zeros(2, 2, 3, 2), 2)
%!error <Second input must be a whole number from 1 to 2147483647> blockmean(zeros(2), 1.5)
%!error <Second input must be a whole number from 1 to 2147483647> blockmean(zeros(2), 0)
%!error <Second input must be a whole number from 1 to 2147483647> blockmean(zeros(2), [2 2])
%!error <Third input must be four whole numbers \[x y w h\] of blocks within the image> blockmean(zeros(6), 2, [2 2 3 1])
