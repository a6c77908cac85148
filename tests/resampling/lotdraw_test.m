% lotdraw inside Octave, against the built module.

%!test
%! for p = {[0.2; 0.5; 0.3], [0.2 0.5 0.3], 7, 1:9, zeros(3, 1)}
%!   w = p{1};
%!   indice = lotdraw(w);
%!   n = numel(w);
%!   assert(size(indice), size(w));
%!   assert(class(indice), 'double');
%!   assert(all(indice == round(indice) & indice >= 1 & indice <= n));
%!   assert(all(diff(indice(:)) >= 0));
%! end

%!test
%! assert(lotdraw([0 0 0 0]), [4 4 4 4]);
%! assert(lotdraw(0), 1);
%! assert(size(lotdraw(ones(1, 3, 2))), [1 6]);
%! assert(size(lotdraw(zeros(0, 0))), [0 0]);
%! assert(size(lotdraw(zeros(0, 1))), [0 1]);
%! assert(size(lotdraw(zeros(1, 0))), [1 0]);

%!test
%! % Zero weights are never chosen; the others in proportion to their weights.
%! p = [0; 1; 0; 3; 0];
%! counts = zeros(5, 1);
%! for call = 1:2000
%!   counts = counts + accumarray(lotdraw(p), 1, [5 1]);
%! end
%! assert(counts([1 3 5]), [0; 0; 0]);
%! draws = 2000 * 5;
%! assert(abs(counts(4) - 0.75 * draws) < 6 * sqrt(draws * 0.75 * 0.25));

%!test
%! % Weights of any scale give an ordinary resample: subnormal weights, and
%! % weights whose total lies beyond the double range.
%! counts = zeros(4, 1);
%! for call = 1:200
%!   counts = counts + accumarray(lotdraw(1e-320 * ones(4, 1)), 1, [4 1]);
%! end
%! assert(all(counts > 100));
%! for p = {exp(-745 + rand(1, 1000)), 1e306 * ones(1, 500), realmax * ones(1, 8)}
%!   w = p{1};
%!   indice = lotdraw(w);
%!   assert(numel(unique(indice)) > numel(w) / 4);
%! end

%!error <indice = wheelpick\(p\)> lotdraw()
%!error <indice = wheelpick\(p\)> lotdraw(1, 2)
%!error <p must be a full real double array> lotdraw(single([1 2]))
%!error <p must be a full real double array> lotdraw(int32([1 2]))
%!error <p must be a full real double array> lotdraw([true false])
%!error <p must be a full real double array> lotdraw('ab')
%!error <p must be a full real double array> lotdraw({1, 2})
%!error <p must be a full real double array> lotdraw(sparse([1 2]))
%!error <p must be a full real double array> lotdraw([1 2] + 1i)
%!error <p has a dimension above 2147483647> lotdraw(zeros(0, 2^31))
%!error <p must be \(N x 1\) or \(1 x N\)\.> lotdraw(ones(2))
%!error <p must be \(N x 1\) or \(1 x N\)\.> lotdraw(zeros(0, 3))
%!error <p must be \(N x 1\) or \(1 x N\)\.> lotdraw(zeros(3, 0))
%!error <p must be \(N x 1\) or \(1 x N\)\.> lotdraw(ones(2, 1, 2))

%!test
%! % Each refusal carries its identifier as well as its text.
%! cases = {
%!   @() lotdraw(), 'inputCount'
%!   @() lotdraw(single([1 2])), 'weightsType'
%!   @() lotdraw(zeros(0, 2^31)), 'weightsSize'
%!   @() lotdraw(ones(2)), 'weightsShape'
%!   };
%! for k = 1:size(cases, 1)
%!   assert(refusal_identifier(cases{k, 1}), ['colourpf:lotdraw:' cases{k, 2}]);
%! end
