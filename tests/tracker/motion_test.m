% The tracker's search for a missing target (LostTurn, LostReach) and the
% found test's contrast (FoundContrast), on small scenes made here: a
% yellow 14 x 14 square on a dark textured ground.

%!function frames = square_scene(boxes, dimmed, panel, shown)
%! % The square at boxes(k, :) in frame k, dimmed to nearly the ground's
%! % colours in the frames DIMMED; in the frames SHOWN a panel of its own
%! % colour lies at PANEL = [x y w h] (in front of the square: it is one
%! % colour).
%! [x, y] = meshgrid(1:240, 1:160);
%! ground = cat(3, 40 + 15 * sin(x / 7) .* cos(y / 11), 45 + 15 * sin((x + y) / 13), ...
%!              60 + 15 * cos(x / 5 - y / 9));
%! inside = @(b) x >= b(1) & x < b(1) + b(3) & y >= b(2) & y < b(2) + b(4);
%! K = size(boxes, 1);
%! frames = zeros(160, 240, 3, K, 'uint8');
%! for k = 1:K
%!   in = inside(boxes(k, :));
%!   if any(k == shown)
%!     in = in | inside(panel);
%!   end
%!   colour = [230 200 40];
%!   if any(k == dimmed)
%!     colour = [70 65 55];
%!   end
%!   img = ground + 4 * sin(k * 0.7 + x / 3 + y / 5);
%!   for c = 1:3
%!     plane = img(:, :, c);
%!     plane(in) = colour(c) + 3 * sin(x(in) / 2 + y(in) / 3);
%!     img(:, :, c) = plane;
%!   end
%!   frames(:, :, :, k) = uint8(img);
%! end
%!endfunction

%!function errors = track_errors(frames, truth, seed, varargin)
%! track = colourtrack(frames, truth(1, :), varargin{:}, 'Seed', seed, 'Progress', 'off');
%! errors = trackscores(track, truth).error;
%!endfunction

%!test
%! % The target goes missing as it changes course, and each scene is lost
%! % with the defaults (the search coasts on and reaches one half-side)
%! % and held with its option:
%! % - turn: the square runs right at 10 px a frame and turns back at
%! %   frame 14, where it is dimmed for three frames; a share of
%! %   velocities drawn about zero (LostTurn) finds it going back;
%! % - jump: the square runs right at 6 px a frame and, while dimmed
%! %   (frames 10 to 15), turns down, so that it comes back 36 px (five
%! %   half-sides) from where it was lost; a reach that grows with the
%! %   frames missing and the last speed (LostReach) finds it again.
%! k = (1:30)';
%! turn = [40 + 10 * min(k - 1, 13) - 10 * max(k - 14, 0), 73 * ones(30, 1), 14 * ones(30, 2)];
%! k = (1:26)';
%! jump = [60 + 6 * min(k - 1, 8), 30 + 6 * max(k - 9, 0), 14 * ones(26, 2)];
%! cases = {turn, 14:16, {'LostTurn', 0.5}; jump, 10:15, {'LostReach', 0.5}};
%! for c = 1:size(cases, 1)
%!   [truth, dimmed, option] = cases{c, :};
%!   frames = square_scene(truth, dimmed, [], []);
%!   for seed = 0:1
%!     assert(min(track_errors(frames, truth, seed)(20:end)) > 50);
%!     assert(max(track_errors(frames, truth, seed, option{:})(20:end)) < 8);
%!   end
%! end

%!test
%! % A panel of the square's colour, seven times its side, covers it in
%! % frames 8 to 16. Inside the panel the likelihood is the target's, so
%! % the likelihood alone counts the target found there and the model
%! % takes in the panel as the ring (the square's contrast after the cover
%! % stays below the first frame's); asking for contrast (FoundContrast)
%! % counts it lost there and keeps the model.
%! truth = repmat([113 73 14 14], 24, 1);
%! frames = square_scene(truth, [], [70 30 100 100], 8:16);
%! [~, plain] = colourtrack(frames, truth(1, :), 'Seed', 0, 'Progress', 'off');
%! [~, asked] = colourtrack(frames, truth(1, :), 'FoundContrast', 0.25, 'Seed', 0, 'Progress', 'off');
%! assert(all(plain.found));
%! assert(~any(asked.found(8:16)) && all(asked.found([1:7 18:24])));
%! assert(plain.contrast(end) < 0.95 * plain.contrast(1));
%! assert(asked.contrast(end) > 0.97 * asked.contrast(1));

%!test
%! % Where the target is never missing and always stands out, the three
%! % leave the track as it was bit for bit: the built-in sequence.
%! seq = makesequence(60);
%! [track, info] = colourtrack(seq, [], 'Seed', 1, 'Progress', 'off');
%! assert(all(info.found));
%! again = colourtrack(seq, [], 'Seed', 1, 'Progress', 'off', 'LostTurn', 0.5, 'LostReach', 1, 'FoundContrast', 0.25);
%! assert(isequal(again, track));

%!error <Parameter 'LostTurn' must be a number from 0 to 1> colourtrack(makesequence(2), [], 'LostTurn', 1.5)
%!error <Parameter 'LostReach' must be a number from 0 to 100> colourtrack(makesequence(2), [], 'LostReach', 101)
%!error <Parameter 'FoundContrast' must be a number from 0 to 1> colourtrack(makesequence(2), [], 'FoundContrast', 2)
