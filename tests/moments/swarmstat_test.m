% swarmstat inside Octave, against the built module.

%!function [m, C] = in_order(S, w)
%! % The sums one term at a time in particle order, as Octave's scalars add.
%! [d, N] = size(S);
%! m = zeros(d, 1);
%! C = zeros(d, d);
%! for j = 1:d
%!   for k = 1:N
%!     m(j) = m(j) + w(k) * S(j, k);
%!   end
%! end
%! D = S - m;
%! for j = 1:d
%!   for n = 1:j
%!     for k = 1:N
%!       C(j, n) = C(j, n) + (w(k) * D(j, k)) * D(n, k);
%!     end
%!     C(n, j) = C(j, n);
%!   end
%! end
%!endfunction

%!test
%! [m, C] = swarmstat([1 3], [0.5 0.5]);
%! assert([m, C], [2, 1]);
%! [m, C] = swarmstat([1 3], [1 1]);
%! assert([m, C], [4, 10]);

%!test
%! randn('state', 1);
%! S = randn(7, 300, 2) .* exp(4 * randn(7, 300, 2));
%! w = randn(1, 300);
%! [m, C] = swarmstat(S, w);
%! assert(size(m), [7 1 2]);
%! assert(size(C), [7 7 2]);
%! for s = 1:2
%!   [want_m, want_C] = in_order(S(:, :, s), w);
%!   assert(m(:, :, s), want_m);
%!   assert(C(:, :, s), want_C);
%!   assert(isequal(C(:, :, s), C(:, :, s).'));
%! end
%! assert(swarmstat(S, w'), m);

%!test
%! S = reshape(1:60, 2, 5, 2, 3);
%! w = [0.1 0.2 0.3 0.25 0.15];
%! [m, C] = swarmstat(S, w, 'ignored');
%! assert(size(m), [2 1 2 3]);
%! assert(size(C), [2 2 2 3]);
%! [m1, C1] = swarmstat(S(:, :, 2, 3), w);
%! assert(m(:, :, 2, 3), m1);
%! assert(C(:, :, 2, 3), C1);
%! assert(swarmstat(S(:, :, 1), reshape([w, 9 9 9 9 9], 2, 5)), m(:, :, 1));

%!test
%! [m, C] = swarmstat(zeros(3, 0), []);
%! assert(m, zeros(3, 1));
%! assert(C, zeros(3, 3));
%! [m, C] = swarmstat(zeros(0, 5), ones(1, 5));
%! assert(size(m), [0 1]);
%! assert(size(C), [0 0]);
%! [m, C] = swarmstat(zeros(2, 5, 0), ones(5, 1));
%! assert(size(m), [2 1 0]);
%! assert(size(C), [2 2 0]);

%!test
%! [m, C] = swarmstat([1 Inf 2; 0 1 NaN], [1 0 1]);
%! assert(isnan(m), [true; true]);
%! assert(all(isnan(C(:))));

%!error <First input has a dimension above 2147483647> swarmstat(zeros(2, 0, 2^31), [])
%!error <Usage: \[Smean , Pcov\] = swarmstat\(S , w\);> swarmstat()
%!error <Usage: \[Smean , Pcov\] = swarmstat\(S , w\);> swarmstat(ones(2, 5))
%!error <Usage: \[Smean , Pcov\] = swarmstat\(S , w\);> swarmstat(ones(2, 5), ones(1, 5), 1, 1)
%!error <First input must be a full real double array> swarmstat(single(ones(2, 5)), ones(1, 5))
%!error <First input must be a full real double array> swarmstat(int8(ones(2, 5)), ones(1, 5))
%!error <First input must be a full real double array> swarmstat(ones(2, 5) + 1i, ones(1, 5))
%!error <First input must be a full real double array> swarmstat(sparse(ones(2, 5)), ones(1, 5))
%!error <First input must be a full real double array> swarmstat({1}, ones(1, 5))
%!error <First input gives more than 2147483647 sets or covariance values> swarmstat(zeros(46341, 1), 1)
%!error <Second input must be a full real double array> swarmstat(ones(2, 5), true(1, 5))
%!error <Second input must be a full real double array> swarmstat(ones(2, 5), 'abcde')
%!error <Second input be \(1 x N\) or \(N x 1> swarmstat(ones(2, 5), ones(1, 4))
%!error <Second input be \(1 x N\) or \(N x 1> swarmstat(ones(2, 5), ones(1, 5, 2))
%!error <Second input be \(1 x N\) or \(N x 1> swarmstat(ones(2, 5), zeros(0, 5))
%!error <Second input be \(1 x N\) or \(N x 1> swarmstat(zeros(3, 0), zeros(1, 0))

%!test
%! % Each refusal carries its identifier as well as its text.
%! cases = {
%!   @() swarmstat(ones(2, 3)), 'inputCount'
%!   @() swarmstat(single(ones(2, 3)), ones(1, 3)), 'statesType'
%!   @() swarmstat(zeros(2, 0, 2^31), []), 'statesSize'
%!   @() swarmstat(ones(2, 3), int8([1 1 1])), 'weightsType'
%!   @() swarmstat(ones(2, 3), ones(1, 4)), 'weightsShape'
%!   };
%! for k = 1:size(cases, 1)
%!   assert(refusal_identifier(cases{k, 1}), ['colourpf:swarmstat:' cases{k, 2}]);
%! end
