function seq = makesequence(count)
%MAKESEQUENCE The built-in test video: a generated sequence with known truth.
%   SEQ = MAKESEQUENCE returns the 300-frame built-in sequence;
%   SEQ = MAKESEQUENCE(COUNT) its first COUNT frames. The frames are
%   320 x 240 colour images made on demand, always the same: a textured,
%   noisy background; a red-orange target that moves with changing speed
%   and direction and changes size; an orange distractor that passes close
%   by; and a grey pillar in front of which the target passes, hiding part
%   of it for a stretch of frames. No random generator is used, so the
%   sequence does not depend on the state of RAND or RANDN.
%
%   SEQ is a sequence as COLOURTRACK takes it (see OPENSEQUENCE), with the
%   target's box in every frame as SEQ.truth and the first as SEQ.box.
%
%   Example:
%     seq = makesequence(60);
%     imshow(uint8(seq.read(30)))
%
%   See also OPENSEQUENCE, COLOURTRACK, RUNTRACKER.

if nargin < 1
  count = 300;
end
if ~isnumeric(count) || ~isscalar(count) || count < 1 || count ~= floor(count)
  error('colourpf:sequence', 'The frame count must be a whole number of at least 1');
end

scene.rows = 240;
scene.cols = 320;
scene.pad = 37;
scene.background = background(scene.rows, scene.cols);
% Sensor noise: each frame takes a shifted window of one noise field.
scene.noise = 7 * gaussian_noise(scene.rows + scene.pad, scene.cols + scene.pad, 3, 1);

t = (0:count - 1)';
[target, distractor] = paths(t);
scene.target = target;
scene.distractor = distractor;
scene.pillar = [120 150 16 91];  % x y w h

truth = [target(:, 1) - target(:, 3) + 0.5, target(:, 2) - target(:, 4) + 0.5, ...
         2 * target(:, 3), 2 * target(:, 4)];
seq = newsequence('built-in sequence', count, [scene.rows scene.cols], @(k) frame(scene, k), ...
                  'truth', truth, 'box', truth(1, :));
end

function [target, distractor] = paths(t)
% Rows of centre x, centre y and half-axes a (along x) and b (along y).
x = 150 + 100 * sin(2 * pi * t / 230) + 25 * sin(2 * pi * t / 71);
y = 125 + 65 * sin(2 * pi * t / 170 + 0.6) + 15 * cos(2 * pi * t / 53);
a = 11 + 3.5 * sin(2 * pi * t / 190);
b = 8.5 + 2 * sin(2 * pi * t / 150 + 1);
target = [x y a b];
x = 160 - 120 * cos(2 * pi * t / 260 + 1);
y = 140 + 30 * sin(2 * pi * t / 130);
distractor = [x y 10 + 0 * t, 8 + 0 * t];
end

function img = frame(scene, k)
% Frame k: background, distractor, target, pillar, then sensor noise.
img = scene.background;
img = paint_ellipse(img, scene.distractor(k, :), [225 105 45]);
img = paint_ellipse(img, scene.target(k, :), [220 55 40]);
img = paint_pillar(img, scene.pillar);
dy = mod(7 * k, scene.pad);
dx = mod(11 * k + 3 * floor(k / scene.pad), scene.pad);
img = img + scene.noise(dy + (1:scene.rows), dx + (1:scene.cols), :);
img = min(max(round(img), 0), 255);
end

function img = background(rows, cols)
% A static, smoothly varying texture in greens, blues and greys.
[x, y] = meshgrid(1:cols, 1:rows);
tiles = 10 * (2 * mod(floor(x / 9) + floor(y / 7), 2) - 1);
fine = 9 * gaussian_noise(rows, cols, 1, 2);
r = 75 + 35 * sin(x / 23 + 0.5 * sin(y / 17)) + 15 * sin((x + 2 * y) / 41);
g = 135 + 40 * sin(y / 19 + 0.7 * cos(x / 29)) + 20 * cos((x - y) / 37);
b = 125 + 45 * sin((x + y) / 31) + 20 * cos(x / 13) .* sin(y / 11);
img = cat(3, r + tiles + fine, g + tiles + fine, b + 0.5 * tiles + fine);
end

function img = paint_ellipse(img, shape, colour)
% Paints the ellipse shape = [xc yc a b], shaded darker towards its rim.
[rows, cols, ~] = size(img);
xs = max(1, ceil(shape(1) - shape(3))):min(cols, floor(shape(1) + shape(3)));
ys = max(1, ceil(shape(2) - shape(4))):min(rows, floor(shape(2) + shape(4)));
[x, y] = meshgrid(xs, ys);
q = ((x - shape(1)) / shape(3)) .^ 2 + ((y - shape(2)) / shape(4)) .^ 2;
inside = q < 1;
shade = 1 - 0.12 * q;
for c = 1:3
  plane = img(ys, xs, c);
  tone = colour(c) * shade;
  plane(inside) = tone(inside);
  img(ys, xs, c) = plane;
end
end

function img = paint_pillar(img, box)
% An upright grey-blue bar with soft vertical stripes.
xs = box(1):box(1) + box(3) - 1;
ys = box(2):box(2) + box(4) - 1;
stripes = 12 * cos(2 * pi * (xs - box(1)) / box(3));
colour = [115 120 150];
for c = 1:3
  img(ys, xs, c) = repmat(colour(c) + stripes, numel(ys), 1);
end
end

function z = gaussian_noise(rows, cols, planes, stream)
% Roughly normal values (mean 0, deviation 1) from a fixed hash of the
% element index, the same on every run and every host.
i = reshape(1:rows * cols * planes, rows, cols, planes) + 1e6 * stream;
z = hash(i) + hash(i + 0.5) + hash(i + 0.25) - 1.5;
z = 2 * z;
end

function u = hash(i)
% Values spread over [0, 1) from the fraction of a scaled sine.
u = mod(sin(i * 12.9898 + 78.233) * 43758.5453, 1);
end
