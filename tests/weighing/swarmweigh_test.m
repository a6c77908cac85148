% swarmweigh against the tracker's move and weighing written out in
% Octave (plainweigh, beside this file), bit for bit, on small frames and
% trackers made here (weightracker), called as the tracker calls it
% (weighcall).

%!shared reference
%! reference = fullfile(fileparts(which('run_blocks')), 'weighing');
%! addpath(reference);
%! % The tracker's own view and evidence, which plainweigh builds on.
%! trackerprivate({'reducedview', 'regionevidence', 'boxreach'});

%!function T = tracker(N, a, b, changes)
%! % A tracker's state with N particles of half-sides about a, b over a
%! % 50 x 40 frame and past its edges, the estimate of half-sides a, b,
%! % TrackAngle off and the options of CHANGES (see WEIGHTRACKER).
%! rand('state', N);
%! S = [60 * rand(1, N) - 5; 50 * rand(1, N) - 5; 2 * randn(2, N); ...
%!      a * (0.6 + rand(1, N)); b * (0.6 + rand(1, N)); 0.3 * randn(1, N)];
%! T = weightracker(S, [a; b], 4, [4 6], [{'TrackAngle', false}, changes]);
%!endfunction

%!function b = bits(x)
%! b = typecast(double(x(:)), 'uint64');
%!endfunction

%!test
%! % Each case against the reference, for both the uint8 frame and the
%! % same frame scaled (double, as the tracker has it with a scale).
%! [x, y] = meshgrid(1:50, 1:40);
%! frame = uint8(cat(3, 128 + 120 * sin(x / 5), 128 + 120 * cos(y / 4), 128 + 100 * sin((x + y) / 7)));
%! frame(12:28, 20:40, :) = 250;
%! cases = {
%!   'past every edge',             60,  6, 4, {}
%!   'reduced 3 times',             60, 12, 9, {'MaxPixels', 40}
%!   'reduced to the shorter side', 20, 30, 30, {'MaxPixels', 0.1}
%!   'a lost frame',                60,  6, 4, {'lost', 3}
%!   'TrackAngle on',               60,  6, 4, {'TrackAngle', true}
%!   'no particle weighed',         40,  6, 4, {'EvidenceShare', 1}
%!   'one particle',                 1,  6, 4, {}
%!   'one particle, lost',           1,  6, 4, {'lost', 1, 'TrackAngle', true}
%!   'many particles (cells)',     400,  5, 5, {'TrackAngle', true}
%!   'no edge share',               60,  6, 4, {'EvidenceShare', 0}
%! };
%! for c = 1:size(cases, 1)
%!   [name, N, a, b, changes] = cases{c, :};
%!   T = tracker(N, a, b, changes);
%!   if strcmp(name, 'no particle weighed')
%!     T.S(1, :) = T.S(1, :) + 200;
%!   end
%!   for img = {frame, 0.75 * double(frame)}
%!     randn('state', c);
%!     [S1, w1, view1] = plainweigh(img{1}, T.S, T);
%!     randn('state', c);
%!     [S2, w2, view2] = weighcall(img{1}, T.S, T);
%!     assert(isequal(bits(S1), bits(S2)), name);
%!     assert(isequal(bits(w1), bits(w2)), name);
%!     assert(isequal(size(view1.image), size(view2.image)), name);
%!     assert(isequal(bits(view1.image), bits(view2.image)), name);
%!     assert(isequal(view1.f, view2.f) && isequal(view1.offset, view2.offset), name);
%!   end
%! end

%!test
%! % The cases above reach what they are named for.
%! T = tracker(60, 6, 4, {});
%! randn('state', 1);
%! [S, w, view] = plainweigh(uint8(zeros(40, 50, 3)), T.S, T);
%! assert(any(S(1, :) < 0) && any(S(1, :) > 50) && any(S(2, :) < 0) && any(S(2, :) > 40));
%! T = tracker(60, 12, 9, {'MaxPixels', 40});
%! [~, ~, view] = plainweigh(uint8(zeros(40, 50, 3)), T.S, T);
%! assert(view.f, 3);
%! T = tracker(20, 30, 30, {'MaxPixels', 0.1});
%! [~, ~, view] = plainweigh(uint8(zeros(40, 50, 3)), T.S, T);
%! assert(view.f, 40);
%! T = tracker(40, 6, 4, {'EvidenceShare', 1});
%! T.S(1, :) = T.S(1, :) + 200;
%! [~, w] = plainweigh(uint8(zeros(40, 50, 3)), T.S, T);
%! assert(all(w > 0));

%!test
%! % A particle at NaN is skipped by the view's bounds and weighs as the
%! % reference has it.
%! T = tracker(30, 6, 4, {});
%! T.S(1, 4) = NaN;
%! T.S(:, 9) = NaN;
%! randn('state', 5);
%! [S1, w1, view1] = plainweigh(uint8(100 * ones(40, 50, 3)), T.S, T);
%! randn('state', 5);
%! [S2, w2, view2] = weighcall(uint8(100 * ones(40, 50, 3)), T.S, T);
%! assert(isequal(bits(S1), bits(S2)) && isequal(bits(w1), bits(w2)));
%! assert(isequal(bits(view1.image), bits(view2.image)) && isequal(view1.offset, view2.offset));

%!error <Fifth input must be a vector of 6 finite values> swarmweigh(zeros(4, 4, 3), zeros(7, 1), zeros(7, 1), zeros(1, 8), [1 NaN 1 1 1 1], 1, [0; 0], 1, [1; 1])
%!error <Sixth input must be a vector of B\^3 values> swarmweigh(zeros(4, 4, 3), zeros(7, 1), zeros(7, 1), zeros(1, 8), ones(1, 6), ones(1, 9), [0; 0], 1, [1; 1])
