% colourtrack end to end on the start of the built-in sequence and on small
% scenes made here, against the built modules.

%!function [frames, truth] = scene(rows, cols, boxes, bar)
%! % Frames of a red rectangle at boxes(k, :) = [x y w h] on a textured
%! % green-blue background, behind a grey upright bar [x y w h] (or []);
%! % truth is the target's box, NaN where the bar hides all of it.
%! K = size(boxes, 1);
%! [x, y] = meshgrid(1:cols, 1:rows);
%! ground = cat(3, 60 + 30 * sin(x / 7) .* cos(y / 11), 140 + 40 * sin((x + y) / 13), ...
%!              150 + 30 * cos(x / 5 - y / 9));
%! frames = zeros(rows, cols, 3, K, 'uint8');
%! truth = boxes;
%! for k = 1:K
%!   img = ground + 6 * sin(k * 0.7 + x / 3 + y / 5);
%!   b = boxes(k, :);
%!   inside = x >= b(1) & x < b(1) + b(3) & y >= b(2) & y < b(2) + b(4);
%!   img = paint(img, inside, [210 50 45]);
%!   if ~isempty(bar)
%!     hidden = x >= bar(1) & x < bar(1) + bar(3) & y >= bar(2) & y < bar(2) + bar(4);
%!     img = paint(img, hidden, [120 120 130]);
%!     if all(hidden(inside))
%!       truth(k, :) = NaN;
%!     end
%!   end
%!   frames(:, :, :, k) = uint8(img);
%! end
%!endfunction

%!function img = paint(img, mask, colour)
%! for c = 1:3
%!   plane = img(:, :, c);
%!   plane(mask) = colour(c);
%!   img(:, :, c) = plane;
%! end
%!endfunction

%!test
%! seq = makesequence(40);
%! [track, info] = colourtrack(seq, [], 'Progress', 'off', 'Seed', 0);
%! assert(size(track), [40 4]);
%! assert(track(1, :), seq.box);
%! assert(info.box, track);
%! % The box is about the estimate's centre (no SupportShare), at a whole
%! % reduction, each frame found or not.
%! assert(track(:, 1:2) + (track(:, 3:4) - 1) / 2, info.centre, 1e-9);
%! assert(all(info.factor >= 1 & info.factor == round(info.factor)));
%! assert(all(info.found == 0 | info.found == 1));
%! s = trackscores(track, seq.truth);
%! assert(s.precision, 1);
%! assert(s.success > 0.8);
%! assert(all(info.contrast(2:end) > 0.5));

%!test
%! % The built-in sequence is the same on every call, and its truth is the
%! % target: the pixel at each box's centre is the target's red.
%! a = makesequence(30);
%! b = makesequence(30);
%! assert(a.read(30), b.read(30));
%! assert(a.truth, b.truth);
%! for k = [1 15 30]
%!   c = round(a.truth(k, 1:2) + (a.truth(k, 3:4) - 1) / 2);
%!   pixel = squeeze(a.read(k)(c(2), c(1), :))';
%!   assert(pixel(1) > 150 && all(pixel(2:3) < 110));
%! end

%!test
%! % Frames as a 4-D array; the box leading, as 'Box' or from the sequence.
%! seq = makesequence(8);
%! frames = zeros(240, 320, 3, 8, 'uint8');
%! for k = 1:8
%!   frames(:, :, :, k) = seq.read(k);
%! end
%! track = colourtrack(frames, seq.box, 'Particles', 100, 'Progress', 'off');
%! assert(trackscores(track, seq.truth).precision, 1);
%! track = colourtrack(frames, 'Box', seq.box, 'Particles', 100, 'Progress', 'off');
%! assert(trackscores(track, seq.truth).precision, 1);
%! track = colourtrack(seq, 'Particles', 50, 'Progress', 'off');
%! assert(size(track), [8 4]);

%!test
%! % Without a seed the track draws from the caller's generators as they
%! % stand, and resets none of them.
%! seq = makesequence(3);
%! randn('state', 7);
%! colourtrack(seq, 'Progress', 'off');
%! after_default = randn(1, 3);
%! randn('state', 7);
%! colourtrack(seq, 'Progress', 'off');
%! assert(randn(1, 3), after_default);

%!test
%! % A seed sets rand, randn and lotdraw's generator for the track alone:
%! % afterwards the caller's three go on as if it had not run.
%! seq = makesequence(3);
%! w = ones(1, 9);
%! randn('state', 7); rand('state', 8); old = lotstate(9);
%! want = {randn(1, 3), rand(1, 3), lotdraw(w)};
%! randn('state', 7); rand('state', 8); lotstate(9);
%! colourtrack(seq, 'Progress', 'off', 'Seed', 3);
%! assert({randn(1, 3), rand(1, 3), lotdraw(w)}, want);
%! lotstate(old);

%!test
%! % A seeded track is the same bit for bit twice in one session, with other
%! % tracks and draws between, and in a fresh session.
%! seq = makesequence(12);
%! [a, info] = colourtrack(seq, 'Progress', 'off', 'Seed', 4);
%! colourtrack(seq, 'Progress', 'off');
%! lotdraw(rand(1, 77)); randn(3);
%! b = colourtrack(seq, 'Progress', 'off', 'Seed', 4);
%! assert(isequal(a, b));
%! assert(~isequal(a, colourtrack(seq, 'Progress', 'off', 'Seed', 5)));
%! out = [tempname() '.mat'];
%! code = sprintf(['addpath(''%s''); colourpfpath(''%s''); ' ...
%!   'track = colourtrack(makesequence(12), ''Progress'', ''off'', ''Seed'', 4); save(''-binary'', ''%s'', ''track'');'], ...
%!   fileparts(which('colourpfpath')), fileparts(which('lotdraw')), out);
%! octave = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
%! [status, text] = system(sprintf('"%s" --norc --no-history --eval "%s"', octave, code));
%! assert(status, 0, text);
%! fresh = load(out);
%! delete(out);
%! assert(isequal(fresh.track, a));

%!test
%! % A target that doubles in size: the box follows it.
%! K = 40;
%! t = (0:K - 1)' / (K - 1);
%! w = round(20 + 20 * t);
%! h = round(30 + 30 * t);
%! boxes = [round(80 - w / 2), round(60 - h / 2), w, h];
%! [frames, truth] = scene(120, 160, boxes, []);
%! track = colourtrack(frames, truth(1, :), 'Progress', 'off', 'Seed', 0);
%! s = trackscores(track, truth);
%! assert(s.precision, 1);
%! assert(all(s.overlap(end - 4:end) > 0.8));

%!test
%! % A 300 x 220 target on 640 x 480 frames: the likelihood runs on a
%! % reduced frame, and the track is in full-frame pixels all the same.
%! K = 12;
%! boxes = [100 + 12 * (0:K - 1)', 120 + 4 * (0:K - 1)', 300 * ones(K, 1), 220 * ones(K, 1)];
%! [frames, truth] = scene(480, 640, boxes, []);
%! [track, info] = colourtrack(frames, truth(1, :), 'Progress', 'off', 'Seed', 0);
%! assert(all(info.factor(2:end) >= 4));
%! s = trackscores(track, truth);
%! assert(max(s.error) < 8);
%! assert(min(s.overlap) > 0.85);

%!test
%! % A target that passes wholly behind a bar is found again after it.
%! K = 60;
%! boxes = [10 + 3 * (0:K - 1)', 45 * ones(K, 1), 20 * ones(K, 1), 30 * ones(K, 1)];
%! [frames, truth] = scene(120, 240, boxes, [95 20 30 80]);
%! assert(any(isnan(truth(:, 1))));
%! track = colourtrack(frames, truth(1, :), 'Progress', 'off', 'Seed', 0);
%! s = trackscores(track, truth);
%! assert(all(s.error(end - 14:end) < 10));

%!error <Unknown parameter 'Particle'; the parameters are Box, Particles, Lambda> colourtrack(makesequence(2), [], 'Particle', 3)
%!error <Parameter 'Lambda' must be a finite number of at least 0> colourtrack(makesequence(2), [], 'Lambda', -1)
%!error <Parameters come in name, value pairs> colourtrack(makesequence(2), [], 'Lambda')
%!error <The box 1000 1 10 10 lies outside the 320 x 240 frames> colourtrack(makesequence(2), [1000 1 10 10])
%!error <The box 1000 1 10 10 lies outside the 320 x 240 frames> colourtrack(makesequence(2), 'Box', [1000 1 10 10])
%!error <The frames must be a sequence struct or a rows x cols x 3 x K array> colourtrack(zeros(4, 4), [1 1 2 2])

%!test
%! % Every bounded parameter refused past its bound, before any frame is read.
%! seq = makesequence(2);
%! seq.read = @(k) error('read a frame');
%! cases = {
%!   'Particles', 0, 'a whole number from 1 to 100000'
%!   'Particles', 2.5, 'a whole number from 1 to 100000'
%!   'Lambda', 1001, 'a number from 0 to 1000'
%!   'Bins', 193, 'a whole number from 1 to 32'
%!   'MaxPixels', 8, 'a whole number from 16 to 10000000'
%!   'ScaleNoise', 2, 'a number from 0 to 1'
%!   'AngleNoise', 11, 'a number from 0 to 10'
%!   'Surround', 1, 'a number from 1.1 to 10'
%!   'Adapt', 1.5, 'a number from 0 to 1'
%!   'AdaptAbove', 2, 'a number from 0 to 1'
%!   'Seed', 0.5, 'a whole number from 0 to 4294967295'
%!   'PositionNoise', 1e3, 'a number from 0 to 100'
%!   'WideShare', 1.5, 'a number from 0 to 1'
%!   'WideSpread', 101, 'a number from 0 to 100'
%!   'LostCoast', 1.5, 'a number from 0 to 1'
%!   'FrameShare', 2, 'a number from 0 to 1'
%! };
%! for c = 1:size(cases, 1)
%!   [name, value, range] = cases{c, :};
%!   try
%!     colourtrack(seq, name, value);
%!     error('accepted %s = %g', name, value);
%!   catch err
%!     assert(err.message, sprintf('Parameter ''%s'' must be %s', name, range));
%!     assert(err.identifier, ['colourpf:track:' name]);
%!   end
%! end
%! try
%!   colourtrack(seq, 'TrackAngle', 2);
%!   error('accepted TrackAngle = 2');
%! catch err
%!   assert(err.message, 'Parameter ''TrackAngle'' must be true or false');
%!   assert(err.identifier, 'colourpf:track:TrackAngle');
%! end

%!test
%! % Each refusal of the parameters has its own identifier.
%! seq = makesequence(2);
%! cases = {
%!   {'Lambda'},            'colourpf:track:pairs'
%!   {3, 1},                'colourpf:track:pairs'
%!   {'Particle', 3},       'colourpf:track:unknown'
%!   {'Lambda', -1},        'colourpf:track:Lambda'
%!   {'Seed', [1 2]},       'colourpf:track:Seed'
%!   {'Progress', 'loud'},  'colourpf:track:Progress'
%!   {'Progress', 1},       'colourpf:track:Progress'
%! };
%! for c = 1:size(cases, 1)
%!   assert(refusal_identifier(@() colourtrack(seq, [], cases{c, 1}{:})), cases{c, 2});
%! end

%!test
%! % Frames scaled 0 to 1 (as im2double gives) track as their 0-255 originals.
%! seq = makesequence(20);
%! frames = zeros(240, 320, 3, 20);
%! for k = 1:20
%!   frames(:, :, :, k) = seq.read(k) / 255;
%! end
%! [track, info] = colourtrack(frames, seq.box, 'Particles', 100, 'Progress', 'off');
%! assert(trackscores(track, seq.truth).precision, 1);
%! assert(all(info.rho(2:end) > 0.5));
%! [track, info] = colourtrack(single(frames), seq.box, 'Particles', 100, 'Progress', 'off');
%! assert(trackscores(track, seq.truth).precision, 1);

%!test
%! % Options of other numeric classes track as their double values.
%! seq = makesequence(8);
%! frames = zeros(240, 320, 3, 8, 'uint8');
%! for k = 1:8
%!   frames(:, :, :, k) = seq.read(k);
%! end
%! want = colourtrack(frames, seq.box, 'Particles', 50, 'MaxPixels', 400, 'Lambda', 25, 'Seed', 3, 'Progress', 'off');
%! got = colourtrack(frames, seq.box, 'Particles', int32(50), 'MaxPixels', uint16(400), 'Lambda', single(25), ...
%!                   'Seed', uint8(3), 'Progress', 'off');
%! assert(isequal(got, want));

%!function img = read_or_fail(seq, k, broken)
%! if k == broken
%!   error('frame %d is broken', k);
%! end
%! img = seq.read(k);
%!endfunction

%!test
%! % A sequence whose frame k cannot be read ends with the track of the
%! % frames before it, the frame and the message in info.
%! good = makesequence(10);
%! seq = good;
%! seq.read = @(k) read_or_fail(good, k, 6);
%! [track, info] = colourtrack(seq, [], 'Particles', 50, 'Progress', 'off');
%! assert(size(track), [5 4]);
%! assert([size(info.centre, 1) size(info.rho, 1) size(info.spread, 1)], [5 5 5]);
%! assert(info.stopped, 6);
%! assert(info.error, 'frame 6 is broken');
%! [~, info] = colourtrack(good, [], 'Particles', 50, 'Progress', 'off');
%! assert(info.stopped, 0);
%! assert(info.error, '');

%!function img = changed_frame(seq, k, from, change)
%! img = seq.read(k);
%! if k >= from
%!   img = change(img);
%! end
%!endfunction

%!test
%! % Frames that are not uint8 of the sequence's size still pass the
%! % frame's check: other sizes end the run, other types are tracked as
%! % their values.
%! made = makesequence(10);
%! good = made;
%! good.read = @(k) changed_frame(made, k, 1, @uint8);
%! want = colourtrack(good, [], 'Particles', 50, 'Progress', 'off', 'Seed', 1);
%! seq = good;
%! seq.read = @(k) changed_frame(good, k, 4, @double);
%! assert(isequal(colourtrack(seq, [], 'Particles', 50, 'Progress', 'off', 'Seed', 1), want));
%! seq.read = @(k) changed_frame(good, k, 6, @(img) img(2:end, :, :));
%! [track, info] = colourtrack(seq, [], 'Particles', 50, 'Progress', 'off', 'Seed', 1);
%! assert(isequal(track, want(1:5, :)));
%! assert(info.error, sprintf('The frame is %d x %d pixels, the tracker''s frames are %d x %d', ...
%!                            good.size(2), good.size(1) - 1, good.size(2), good.size(1)));
%! seq.read = @(k) changed_frame(good, k, 6, @(img) img(:, :, 1));
%! [track, info] = colourtrack(seq, [], 'Particles', 50, 'Progress', 'off', 'Seed', 1);
%! assert(isequal(track(1:5, :), want(1:5, :)) && info.stopped == 0 && size(track, 1) == 10);

%!error <The sequence struct lacks size, read, box: a sequence has the fields count, size, read and box \(see opensequence\)> colourtrack(struct('count', 3))
%!error <The sequence's read must be a function of the frame number> colourtrack(struct('count', 3, 'size', [4 4], 'read', 1, 'box', [1 1 2 2]))
%!error <The box 10 10 0.5 0.5 covers no pixel centre: its ellipse must hold at least one pixel> colourtrack(makesequence(2), '10 10 0.5 0.5')
