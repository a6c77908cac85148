function seq = benchclip(name, count)
%BENCHCLIP A synthetic 640 x 480 clip that poses one of real footage's problems.
%   SEQ = BENCHCLIP(NAME) returns the clip NAME, a sequence as COLOURTRACK
%   takes it (see MAKESEQUENCE), with the upright box around the target in
%   every frame as SEQ.truth (clipped to the frame; NaN where the target
%   is fully hidden):
%     'large'       200 frames: a 300 x 220 px two-coloured object that
%                   moves, grows and shrinks, changes aspect and turns
%                   (its upright box changes shape with it), under a
%                   slowly changing exposure
%     'occlusion'   150 frames: an object that passes behind a board,
%                   hidden in part and then wholly for about 20 frames,
%                   and comes out on the other side
%     'distractor'  150 frames: an orange object crossed by two objects of
%                   nearly its colour, one passing behind it and one in
%                   front of it
%     'crowd'       100 frames of a static camera at a low frame rate: a
%                   20 x 40 px walker among seven others in similar
%                   clothes on a paved square, moving up to 8 px a frame,
%                   several crossing its path
%   SEQ = BENCHCLIP(NAME, COUNT) returns the first COUNT frames.
%
%   Every clip has a textured background and sensor noise, and is the same
%   on every run: the noise comes from RANDN with a fixed state, and the
%   state of RAND and RANDN is put back afterwards.
%
%   Example:
%     seq = benchclip('occlusion');
%     writesequence(seq, 'build/sequences/occlusion');
%
%   See also WRITESEQUENCE, MAKESEQUENCE, COLOURTRACK.

lengths = struct('large', 200, 'occlusion', 150, 'distractor', 150, 'crowd', 100);
if ~ischar(name) || ~isfield(lengths, name)
  error('colourpf:sequence', 'The clip name must be one of %s', strjoin(fieldnames(lengths)', ', '));
end
if nargin < 2
  count = lengths.(name);
end
if ~isnumeric(count) || ~isscalar(count) || count < 1 || count ~= floor(count)
  error('colourpf:sequence', 'The frame count must be a whole number of at least 1');
end

scene.rows = 480;
scene.cols = 640;
scene.name = name;
scene.seed = find(strcmp(name, fieldnames(lengths)));
if strcmp(name, 'crowd')
  scene.background = pavement(scene.rows, scene.cols, scene.seed);
  scene.noise = 5;
else
  scene.background = room(scene.rows, scene.cols, scene.seed);
  scene.noise = 7;
end

truth = NaN(count, 4);
for k = 1:count
  truth(k, :) = target_box(scene, layers(name, k - 1));
end

seq.name = ['synthetic clip ' name];
seq.count = count;
seq.size = [scene.rows scene.cols];
seq.read = @(k) frame(scene, k);
seq.truth = truth;
seq.box = truth(1, :);
seq.close = @() [];
seq.prepare_seconds = 0;
end

function L = layers(name, t)
% The objects of the clip at time t (frame t + 1), back to front. Each
% layer is a struct of its parts and whether it is the target; a part is
% a superellipse |u/a|^power + |v/b|^power < 1 in its own turned axes.
switch name
  case 'large'
    s = 1 + 0.15 * sin(2 * pi * t / 140);
    stretch = 0.1 * sin(2 * pi * t / 90);
    pose = [320 + 70 * sin(2 * pi * t / 170) + 15 * sin(2 * pi * t / 47), ...
            240 + 40 * sin(2 * pi * t / 120 + 1), ...
            150 * s * (1 + stretch), 110 * s * (1 - stretch), 0.35 * sin(2 * pi * t / 110)];
    body = part(pose, 4, [40 95 165], [-0.2 0.15 225 190 60; 0.45 0.75 190 60 50]);
    L = layer(body, true);
  case 'occlusion'
    pose = [110 + 2.6 * t, 270 + 30 * sin(2 * pi * t / 60), 32, 42, 0.15 * sin(2 * pi * t / 45)];
    target = part(pose, 2.5, [150 60 140], [-0.25 0.1 205 150 195]);
    board = part([340 270 60 150 0], 12, [150 110 70], zeros(0, 5));
    board.grain = [0.12 23];
    L = [layer(target, true), layer(board, false)];
  case 'distractor'
    target = part([200 + 2 * t, 240 + 50 * sin(2 * pi * t / 100), 28, 36, 0], 2.5, ...
                  [210 70 40], [0.35 1 150 45 30]);
    behind = part([600 - 3 * t, 215, 30, 34, 0], 2.5, [215 85 45], zeros(0, 5));
    across = part([430, 520 - 3.2 * (t - 50), 27, 35, 0.2], 2.5, [205 75 50], [0.4 1 160 55 35]);
    L = [layer(behind, false), layer(target, true), layer(across, false)];
  case 'crowd'
    L = crowd(t);
end
end

function L = crowd(t)
% Walkers on straight paths that turn back at the edges of the square, at
% a low frame rate; the nearer (lower) ones are drawn larger and in front.
% Columns: x, y, speed x, speed y, jacket r g b.
walkers = [120 330 0 0 150 40 45;
           600 250 -6 1.5 140 50 50;
            40 390 7 -2 160 45 40;
           330 180 -3 5 125 40 60;
           500 420 -8 -1 155 60 55;
           250 300 5 3 60 70 120;
           420 330 -4 -4 145 35 40;
            80 200 8 2 90 90 95];
W = size(walkers, 1);
x = walkers(:, 1) + walkers(:, 3) * t;
y = walkers(:, 2) + walkers(:, 4) * t;
% The target (the first) wanders on a slow curve instead.
x(1) = 320 + 220 * sin(2 * pi * t / 200 - 1);
y(1) = 300 + 80 * sin(2 * pi * t / 130);
x = bounce(x, 30, 610);
y = bounce(y, 150, 450);
scale = 0.85 + 0.3 * (y - 150) / 300;
[~, order] = sort(y + 1e-3 * (1:W)');
L = [];
for w = order'
  L = [L, layer(walker(x(w), y(w), scale(w), walkers(w, 5:7), t + 3 * w), w == 1)];
end
end

function p = walker(x, y, scale, jacket, step)
% A walker 20 x 40 px at scale 1, centred on (x, y): head, jacket and
% two legs that swing as it walks.
H = 40 * scale;
W = 20 * scale;
top = y - H / 2;
swing = 0.12 * W * sin(2 * pi * step / 4);
none = zeros(0, 5);
p = [part([x, top + 0.1 * H, 0.1 * H, 0.1 * H, 0], 2, [205 165 135], none), ...
     part([x, top + 0.39 * H, W / 2, 0.19 * H, 0], 4, jacket, none), ...
     part([x - 0.22 * W + swing, top + 0.79 * H, 0.13 * W, 0.21 * H, 0], 4, [55 55 65], none), ...
     part([x + 0.22 * W - swing, top + 0.79 * H, 0.13 * W, 0.21 * H, 0], 4, [55 55 65], none)];
end

function z = bounce(z, low, high)
% Positions on a line that turns back at low and high.
span = high - low;
z = mod(z - low, 2 * span);
z = low + min(z, 2 * span - z);
end

function p = part(pose, power, colour, bands)
% pose = [xc yc a b theta]; bands rows [v0 v1 r g b] paint the band
% v0 <= v < v1 of the part (v from -1 at its top to 1 at its bottom).
p = struct('pose', pose, 'power', power, 'colour', colour, 'bands', bands, 'grain', [0 0]);
end

function L = layer(parts, is_target)
L = struct('parts', parts, 'target', is_target);
end

function [inside, ys, xs, u, v, q] = part_mask(p, rows, cols)
% The pixels of part p within its bounding square, clipped to the frame.
c = cos(p.pose(5));
s = sin(p.pose(5));
reach = hypot(p.pose(3), p.pose(4));
xs = max(1, floor(p.pose(1) - reach)):min(cols, ceil(p.pose(1) + reach));
ys = max(1, floor(p.pose(2) - reach)):min(rows, ceil(p.pose(2) + reach));
[x, y] = meshgrid(xs - p.pose(1), ys - p.pose(2));
u = (x * c + y * s) / p.pose(3);
v = (y * c - x * s) / p.pose(4);
q = abs(u) .^ p.power + abs(v) .^ p.power;
inside = q < 1;
end

function box = target_box(scene, L)
% The upright box around the target's pixels, or NaN when none is seen.
target = false(scene.rows, scene.cols);
seen = false(scene.rows, scene.cols);
for l = L
  for p = l.parts
    [inside, ys, xs] = part_mask(p, scene.rows, scene.cols);
    if l.target
      target(ys, xs) = target(ys, xs) | inside;
      seen(ys, xs) = seen(ys, xs) | inside;
    else
      seen(ys, xs) = seen(ys, xs) & ~inside;
    end
  end
end
box = NaN(1, 4);
if any(seen(:))
  xs = find(any(target, 1));
  ys = find(any(target, 2));
  box = [xs(1), ys(1), xs(end) - xs(1) + 1, ys(end) - ys(1) + 1];
end
end

function img = frame(scene, k)
% Frame k: the background, the objects back to front with shading, an
% exposure that drifts slowly, then sensor noise.
img = scene.background;
for l = layers(scene.name, k - 1)
  for p = l.parts
    img = paint(img, p);
  end
end
img = img * (1 + 0.06 * sin(2 * pi * k / 150));
img = img + scene.noise * seeded(@randn, scene.seed * 1e4 + k, size(img));
img = min(max(round(img), 0), 255);
end

function img = paint(img, p)
% Paints part p, lit from the top left and darker towards its rim.
[inside, ys, xs, u, v, q] = part_mask(p, size(img, 1), size(img, 2));
shade = (1 - 0.15 * min(q, 1)) .* (1 - 0.08 * (u + v));
if p.grain(1) > 0
  shade = shade .* (1 + p.grain(1) * sin(p.grain(2) * u + 3 * sin(2 * v)));
end
for c = 1:3
  tone = p.colour(c) * ones(size(u));
  for band = p.bands'
    tone(v >= band(1) & v < band(2)) = band(2 + c);
  end
  tone = tone .* shade;
  plane = img(ys, xs, c);
  plane(inside) = tone(inside);
  img(ys, xs, c) = plane;
end
end

function img = room(rows, cols, seed)
% An indoor wall: broad shading, panels, a fine grain (mostly in
% brightness) and a few pieces of furniture in muted colours.
[x, y] = meshgrid(1:cols, 1:rows);
grain = blurred_noise(rows, cols, seed, 2);
panels = 12 * (2 * mod(floor(x / 80) + floor(y / 60), 2) - 1);
light = 20 * sin(x / 97 + 0.5 * sin(y / 61)) + 15 * sin(y / 83 + 0.7 * cos(x / 71)) + panels + 14 * grain(:, :, 1);
r = 165 + light + 12 * sin((x + y) / 113) + 4 * grain(:, :, 2);
g = 150 + light + 4 * grain(:, :, 3);
b = 125 + light - 12 * sin((x + y) / 113) - 4 * grain(:, :, 2);
img = cat(3, r, g, b);
furniture = [60 60 120 90 95 110 80; 470 330 150 120 120 100 90; 520 40 90 140 80 120 130];
for f = furniture'
  img(f(2):f(2) + f(4) - 1, f(1):f(1) + f(3) - 1, :) = ...
    repmat(reshape(f(5:7), 1, 1, 3), f(4), f(3)) + 10 * grain(f(2):f(2) + f(4) - 1, f(1):f(1) + f(3) - 1, :);
end
end

function img = pavement(rows, cols, seed)
% A paved square seen from above: slabs with dark joints, mottled grey
% stone, a few dark stains and a red bench.
[x, y] = meshgrid(1:cols, 1:rows);
grain = blurred_noise(rows, cols, seed, 1.5);
joints = mod(x + 20 * floor(y / 40), 60) < 2 | mod(y, 40) < 2;
stone = 150 + 20 * sin(x / 41) .* cos(y / 37) + 18 * grain(:, :, 1);
img = cat(3, stone + 6, stone + 2, stone - 4 + 6 * grain(:, :, 2));
img(repmat(joints, [1 1 3])) = 0.6 * img(repmat(joints, [1 1 3]));
img(60:75, 200:330, :) = repmat(reshape([140 50 45], 1, 1, 3), 16, 131);
end

function z = blurred_noise(rows, cols, seed, width)
% Normal noise, three planes, blurred over about width pixels and scaled
% back to deviation 1.
z = seeded(@randn, seed, [rows cols 3]);
taps = exp(-((-3:3) / width) .^ 2 / 2);
taps = taps / sum(taps);
for c = 1:3
  z(:, :, c) = conv2(taps, taps, z(:, :, c), 'same');
end
z = z / sqrt(sum(taps .^ 2) ^ 2);
end

function z = seeded(generator, seed, dims)
% Draws from RAND or RANDN with a fixed state and puts the state back.
saved = generator('state');
generator('state', seed);
z = generator(dims);
generator('state', saved);
end
