% trackstart and trackstep, frame by frame, against colourtrack on the
% built-in sequence, against the built modules.

%!function frames = frames_of(seq)
%! frames = zeros([seq.size 3 seq.count], 'uint8');
%! for k = 1:seq.count
%!   frames(:, :, :, k) = seq.read(k);
%! end
%!endfunction

%!function [T, boxes, info] = steps(T, frames, boxes, info, k)
%! % Step k of a tracker whose randn state the caller keeps in T's own
%! % field, so that two trackers draw as each would alone.
%! randn('state', T.test_randn);
%! [T, boxes(k, :), row] = trackstep(T, frames(:, :, :, k));
%! T.test_randn = randn('state');
%! info = [info row];
%!endfunction

%!test
%! % Two trackers stepped in turn on the same frames give, each, the boxes
%! % and every row of INFO that colourtrack gives alone. One particle
%! % makes the draws of LOTDRAW irrelevant, and each tracker's randn
%! % state is swapped in and out around its steps.
%! seq = makesequence(16);
%! frames = frames_of(seq);
%! K = seq.count;
%! a = {'Particles', 1, 'Progress', 'off'};
%! b = {'Particles', 1, 'Bins', 4, 'TrackAngle', false, 'MaxPixels', 100, 'Progress', 'off'};
%! randn('state', 1);
%! [track_a, info_a] = colourtrack(frames, seq.box, a{:});
%! randn('state', 2);
%! [track_b, info_b] = colourtrack(frames, seq.box + [2 1 -4 -2], b{:});
%! randn('state', 1);
%! [A, box_a, rows_a] = trackstart(frames(:, :, :, 1), seq.box, a{:});
%! A.test_randn = randn('state');
%! randn('state', 2);
%! [B, box_b, rows_b] = trackstart(frames(:, :, :, 1), seq.box + [2 1 -4 -2], b{:});
%! B.test_randn = randn('state');
%! for k = 2:K
%!   [A, box_a, rows_a] = steps(A, frames, box_a, rows_a, k);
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
%! randn('state', 3);
%! track = colourtrack(frames, seq.box, 'Particles', 1, 'Progress', 'off');
%! randn('state', 3);
%! [T, box] = trackstart(frames(:, :, :, 1), seq.box, 'Particles', 1);
%! for k = 2:5
%!   [T, box(k, :)] = trackstep(T, frames(:, :, :, k));
%! end
%! assert(box, track);
%! grey = mean(frames_of(seq), 3);
%! randn('state', 4);
%! T = trackstart(grey(:, :, 1), seq.box, 'Particles', 1);
%! [~, box] = trackstep(T, grey(:, :, 2));
%! randn('state', 4);
%! T = trackstart(repmat(grey(:, :, 1), [1 1 3]), seq.box, 'Particles', 1);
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
