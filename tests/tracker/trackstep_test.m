% trackstart and trackstep, frame by frame, against colourtrack on the
% built-in sequence, against the built modules.

%!function frames = frames_of(seq)
%! frames = zeros([seq.size 3 seq.count], 'uint8');
%! for k = 1:seq.count
%!   frames(:, :, :, k) = seq.read(k);
%! end
%!endfunction

%!function [T, boxes, info] = steps(T, frames, boxes, info, k)
%! [T, boxes(k, :), row] = trackstep(T, frames(:, :, :, k));
%! info = [info row];
%!endfunction

%!function states = caller_states()
%! states = {rand('state'), randn('state'), lotstate()};
%!endfunction

%!test
%! % Two seeded trackers stepped in turn on the same frames, with draws of
%! % the caller's between, give, each, the boxes and every row of INFO
%! % that colourtrack gives alone with the same seed.
%! seq = makesequence(16);
%! frames = frames_of(seq);
%! K = seq.count;
%! a = {'Seed', 1, 'Progress', 'off'};
%! b = {'Seed', 2, 'Bins', 4, 'TrackAngle', false, 'MaxPixels', 100, 'Progress', 'off'};
%! box_b = seq.box + [2 1 -4 -2];
%! [track_a, info_a] = colourtrack(frames, seq.box, a{:});
%! [track_b, info_b] = colourtrack(frames, box_b, b{:});
%! [A, box_a, rows_a] = trackstart(frames(:, :, :, 1), seq.box, a{:});
%! [B, box_b, rows_b] = trackstart(frames(:, :, :, 1), box_b, b{:});
%! for k = 2:K
%!   [A, box_a, rows_a] = steps(A, frames, box_a, rows_a, k);
%!   lotdraw(ones(1, 9)); randn(2); rand(3);
%!   [B, box_b, rows_b] = steps(B, frames, box_b, rows_b, k);
%! end
%! assert(isequal(box_a, track_a) && isequal(box_b, track_b));
%! for name = fieldnames(rows_a)'
%!   assert(isequaln(vertcat(rows_a.(name{1})), info_a.(name{1})), name{1});
%!   assert(isequaln(vertcat(rows_b.(name{1})), info_b.(name{1})), name{1});
%! end
%! assert(~isequal(track_a, track_b));
%! assert(A.frame, K);

%!test
%! % A seeded step from the same state gives the same box; the caller's
%! % rand, randn and lotstate are as they were after each call, and after
%! % a step that fails.
%! seq = makesequence(3);
%! rand('state', 5); randn('state', 6); lotstate(7);
%! before = caller_states();
%! T = trackstart(seq.read(1), seq.box, 'Seed', 3);
%! assert(isequal(caller_states(), before));
%! [U, box] = trackstep(T, seq.read(2));
%! assert(isequal(caller_states(), before));
%! lotdraw(ones(1, 5)); randn(4);
%! [~, again] = trackstep(T, seq.read(2));
%! assert(isequal(again, box));
%! assert(~isequal(U.generators, T.generators));
%! before = caller_states();
%! broken = T;
%! broken.S = broken.S(1:3, :);
%! try
%!   trackstep(broken, seq.read(2));
%!   error('a tracker without velocities stepped');
%! catch
%! end
%! assert(isequal(caller_states(), before));

%!test
%! % Without a seed, nothing is reset or swapped: a tracker draws from the
%! % caller's generators as they stand, the same draws with a seeded
%! % tracker stepped between as without it.
%! seq = makesequence(6);
%! frames = frames_of(seq);
%! randn('state', 8); lotstate(9);
%! T = trackstart(frames(:, :, :, 1), seq.box);
%! for k = 2:6
%!   [T, alone(k, :)] = trackstep(T, frames(:, :, :, k));
%! end
%! after = caller_states();
%! randn('state', 8); lotstate(9);
%! T = trackstart(frames(:, :, :, 1), seq.box);
%! S = trackstart(frames(:, :, :, 1), seq.box, 'Seed', 4);
%! for k = 2:6
%!   [T, beside(k, :)] = trackstep(T, frames(:, :, :, k));
%!   S = trackstep(S, frames(:, :, :, k));
%! end
%! assert(isequal(beside, alone));
%! assert(isequal(caller_states(), after));
%! randn('state', 8); lotstate(9);
%! assert(~isequal(randn('state'), after{2}) && ~isequal(lotstate(), after{3}));

%!test
%! % The first frame's record is a frame like the others: its reduction
%! % and contrast are those of the first box.
%! seq = makesequence(4);
%! [track, info] = colourtrack(seq, [], 'MaxPixels', 100, 'Progress', 'off');
%! f = ceil(sqrt(pi * prod(seq.box(3:4) / 2) / 100));
%! assert(info.factor(1), f);
%! assert(info.contrast(1) > 0.5);
%! assert(track(1, :), seq.box);
%! [~, box, first] = trackstart(seq.read(1), seq.box, 'MaxPixels', 100);
%! assert(box, seq.box);
%! assert([first.factor first.contrast first.rho first.spread], ...
%!        [info.factor(1) info.contrast(1) info.rho(1) info.spread(1)]);

%!test
%! % Frames of 0 to 1 (as im2double gives): the first frame decides, and
%! % the track is colourtrack's on the same array; a grey frame is taken
%! % in its three channels alike.
%! seq = makesequence(5);
%! frames = double(frames_of(seq)) / 255;
%! track = colourtrack(frames, seq.box, 'Seed', 3, 'Progress', 'off');
%! [T, box] = trackstart(frames(:, :, :, 1), seq.box, 'Seed', 3);
%! for k = 2:5
%!   [T, box(k, :)] = trackstep(T, frames(:, :, :, k));
%! end
%! assert(box, track);
%! grey = mean(frames_of(seq), 3);
%! T = trackstart(grey(:, :, 1), seq.box, 'Seed', 4);
%! [~, box] = trackstep(T, grey(:, :, 2));
%! T = trackstart(repmat(grey(:, :, 1), [1 1 3]), seq.box, 'Seed', 4);
%! [~, same] = trackstep(T, repmat(grey(:, :, 2), [1 1 3]));
%! assert(box, same);

%!test
%! % A frame of another size ends colourtrack's run with the track before
%! % it and the message, as an unreadable frame does.
%! good = makesequence(6);
%! seq = good;
%! seq.read = @(k) good.read(k)(1:end - (k == 4), :, :);
%! [track, info] = colourtrack(seq, [], 'Particles', 20, 'Progress', 'off');
%! assert(size(track), [3 4]);
%! assert(info.stopped, 4);
%! assert(info.error, 'The frame is 320 x 239 pixels, the tracker''s frames are 320 x 240');

%!shared T
%! T = trackstart(makesequence(1).read(1), [100 100 20 30]);
%!error <The frame is 20 x 10 pixels, the tracker's frames are 320 x 240> trackstep(T, zeros(10, 20, 3))
%!error <The frame must be a rows x cols x 3 \(or rows x cols\) image> trackstep(T, zeros(240, 320, 2))
%!error <The frame must be a rows x cols x 3 \(or rows x cols\) image> trackstep(T, {})
%!error <The first input must be a tracker's state T from trackstart or trackstep> trackstep(struct('S', 1), zeros(240, 320, 3))
%!error <Usage: \[T, box, info\] = trackstep\(T, frame\)> trackstep(T)
%!error <Usage: T = trackstart\(frame, box, name, value, ...\)> trackstart(zeros(8, 8, 3))
%!error <The frame must be a rows x cols x 3 \(or rows x cols\) image> trackstart('abc', [1 1 2 2])
%!error <The box 1000 1 10 10 lies outside the 320 x 240 frames> trackstart(zeros(240, 320, 3), [1000 1 10 10])
%!error <Parameter 'Lambda' must be a finite number of at least 0> trackstart(zeros(240, 320, 3), [10 10 10 10], 'Lambda', -1)
