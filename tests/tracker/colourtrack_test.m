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
