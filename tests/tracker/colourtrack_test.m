% colourtrack end to end on the start of the built-in sequence, against
% the built modules.

%!test
%! seq = makesequence(40);
%! [track, info] = colourtrack(seq, [], 'Progress', 'off');
%! assert(size(track), [40 4]);
%! assert(track(1, :), seq.box);
%! s = trackscores(track, seq.truth);
%! assert(s.precision, 1);
%! assert(all(info.rho(2:end) > 0.5));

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
%! % Frames as a 4-D array, with the box given.
%! seq = makesequence(8);
%! frames = zeros(240, 320, 3, 8, 'uint8');
%! for k = 1:8
%!   frames(:, :, :, k) = seq.read(k);
%! end
%! track = colourtrack(frames, seq.box, 'Particles', 100, 'Progress', 'off');
%! assert(trackscores(track, seq.truth).precision, 1);

%!error <Unknown parameter 'Particle'; the parameters are Particles, Lambda> colourtrack(makesequence(2), [], 'Particle', 3)
%!error <Parameter 'Particles' must be a whole number of at least 1> colourtrack(makesequence(2), [], 'Particles', 2.5)
%!error <Parameter 'Lambda' must be a finite number of at least 0> colourtrack(makesequence(2), [], 'Lambda', -1)
%!error <Parameters come in name, value pairs> colourtrack(makesequence(2), [], 'Lambda')
%!error <The box 1000 1 10 10 lies outside the 320 x 240 frames> colourtrack(makesequence(2), [1000 1 10 10])
%!error <The frames must be a sequence struct or a rows x cols x 3 x K array> colourtrack(zeros(4, 4), [1 1 2 2])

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

%!error <The sequence struct lacks size, read, box: a sequence has the fields count, size, read and box \(see opensequence\)> colourtrack(struct('count', 3))
%!error <The sequence's read must be a function of the frame number> colourtrack(struct('count', 3, 'size', [4 4], 'read', 1, 'box', [1 1 2 2]))
%!error <The box 10 10 0.5 0.5 covers no pixel centre: its ellipse must hold at least one pixel> colourtrack(makesequence(2), '10 10 0.5 0.5')
