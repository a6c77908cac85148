% The tracker where the colour evidence is weak (a grey target whose
% greys fill the frame, a look-alike within the wide particles' reach)
% and at the frame's edge, on small scenes made here.

%!function frames = grey_scene(K)
%! % Grey frames: a light far field, a dark road, and on the road a target
%! % striped in the road's grey and the far field's, moving right.
%! [x, y] = meshgrid(1:240, 1:120);
%! frames = zeros(120, 240, 3, K, 'uint8');
%! for k = 1:K
%!   g = 176 + 8 * sin(x / 3 + y / 4);
%!   road = abs(x - 120) < 60 & abs(y - 60) < 50;
%!   g(road) = 80 + 8 * sin(x(road) / 2 - y(road) / 3);
%!   b = grey_box(k);
%!   in = x >= b(1) & x < b(1) + b(3) & y >= b(2) & y < b(2) + b(4);
%!   g(in) = 80 + 96 * mod(floor(x(in) / 2), 2);
%!   frames(:, :, :, k) = uint8(repmat(g + 3 * sin(k + x / 3 + y / 5), [1 1 3]));
%! end
%!endfunction

%!function b = grey_box(k)
%! b = [100 + k / 2, 52, 24, 16];
%!endfunction

%!function [frames, truth] = colour_scene(rows, cols, boxes, edge)
%! % A red rectangle at boxes(k, :) on a textured green-blue ground; with
%! % EDGE, a red line along the frame's bottom edge as well.
%! [x, y] = meshgrid(1:cols, 1:rows);
%! ground = cat(3, 60 + 30 * sin(x / 7) .* cos(y / 11), 140 + 40 * sin((x + y) / 13), ...
%!              150 + 30 * cos(x / 5 - y / 9));
%! K = size(boxes, 1);
%! frames = zeros(rows, cols, 3, K, 'uint8');
%! for k = 1:K
%!   img = ground + 6 * sin(k * 0.7 + x / 3 + y / 5);
%!   red = edge & y > rows - 2;
%!   for n = 1:size(boxes, 3)
%!     b = boxes(k, :, n);
%!     red = red | (x >= b(1) & x < b(1) + b(3) & y >= b(2) & y < b(2) + b(4));
%!   end
%!   colour = [210 50 45];
%!   for c = 1:3
%!     plane = img(:, :, c);
%!     plane(red) = colour(c);
%!     img(:, :, c) = plane;
%!   end
%!   frames(:, :, :, k) = uint8(img);
%! end
%! truth = boxes(:, :, 1);
%!endfunction

%!test
%! % Where the frame is full of the target's greys, the frame in the
%! % background leaves little contrast: the model keeps the ring alone
%! % and the grey target is held; a target of its own colour keeps the
%! % frame in its background.
%! frames = grey_scene(30);
%! truth = cell2mat(arrayfun(@grey_box, (1:30)', 'UniformOutput', false));
%! [~, ~, with_frame] = trackstart(frames(:, :, :, 1), truth(1, :), 'FrameSeparation', 0);
%! [T, ~, info] = trackstart(frames(:, :, :, 1), truth(1, :));
%! assert(T.frameshare, 0);
%! assert(info.contrast > 2 * with_frame.contrast);
%! track = colourtrack(frames, truth(1, :), 'Progress', 'off', 'Seed', 0);
%! assert(trackscores(track, truth).precision, 1);
%! frames = colour_scene(120, 160, [60 50 20 14], false);
%! T = trackstart(frames(:, :, :, 1), [60 50 20 14]);
%! assert(T.frameshare, 0.5);

%!test
%! % Wide particles only where the first box stands out within their
%! % reach: a second target 2.5 half-sides beside it leaves none.
%! box = [60 50 20 14];
%! alone = colour_scene(120, 160, box, false);
%! twin = colour_scene(120, 160, cat(3, box, box + [21 0 0 0]), false);
%! cases = {alone, {}, 60; twin, {}, 0; twin, {'WideIfDistinct', false}, 60};
%! for c = 1:size(cases, 1)
%!   T = trackstart(cases{c, 1}, box, cases{c, 2}{:});
%!   assert(numel(T.wide), cases{c, 3});
%! end

%!test
%! % A 14 x 14 ball that bounces off the frame's bottom edge, along which
%! % runs a line of its colour: a particle mostly off the frame would read
%! % the ball's colour in the few points it has left and hold the estimate
%! % on the edge; such particles are not weighed and the ball is followed.
%! K = 24;
%! k = (1:K)';
%! boxes = [30 + 2 * k, 105 - 4 * abs(k - 12), 14 * ones(K, 2)];
%! [frames, truth] = colour_scene(120, 160, boxes, true);
%! for seed = 0:1
%!   s = trackscores(colourtrack(frames, truth(1, :), 'Progress', 'off', 'Seed', seed), truth);
%!   assert(max(s.error) < 8);
%! end

%!error <Parameter 'FrameSeparation' must be a number from 0 to 1> colourtrack(makesequence(2), [], 'FrameSeparation', 2)
%!error <Parameter 'EvidenceShare' must be a number from 0 to 1> colourtrack(makesequence(2), [], 'EvidenceShare', 1.5)
%!error <Parameter 'WideIfDistinct' must be true or false> colourtrack(makesequence(2), [], 'WideIfDistinct', 2)
