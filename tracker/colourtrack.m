function [track, info] = colourtrack(source, box, varargin)
%COLOURTRACK Follow one object through colour frames with a particle filter.
%   TRACK = COLOURTRACK(SEQ) follows the object in the box SEQ.box of the
%   first frame through the sequence SEQ (from OPENSEQUENCE or
%   MAKESEQUENCE) and returns its box in every frame.
%   TRACK = COLOURTRACK(FRAMES, BOX) does the same for FRAMES, a
%   rows x cols x 3 x K array, starting from BOX = [x y w h] in frame 1.
%   FRAMES may be uint8 (0 to 255), uint16 (0 to 65535), logical, or
%   double or single from 0 to 255; double or single frames whose values
%   all lie within 0 to 1 (as IM2DOUBLE gives) are taken as 0 to 1.
%   [TRACK, INFO] = COLOURTRACK(..., NAME, VALUE, ...) sets parameters by
%   name and also returns details of the run.
%
%   Each particle is an ellipse with centre (x, y), velocity (vx, vy) and
%   half-axes a (along x) and b (along y), and angle theta if asked for.
%   In each frame the particles move at their velocity plus noise, TINTOVAL
%   gives the colour histograms of all their ellipses in one call, and a
%   particle weighs exp(-Lambda * (1 - rho)) with rho the Bhattacharyya
%   coefficient between its histogram and the target model. The weights
%   are normalised from their logarithms, so they never all vanish.
%   SWARMSTAT gives the estimate (the weighted mean) and its spread and
%   LOTDRAW draws the next set. A few ellipses around the estimate then
%   compare the match inside with the match of a surrounding ellipse and
%   adjust the size, since a match inside alone cannot tell a small ellipse
%   within the target from one that fits it. While the estimate matches
%   well, the model follows it slowly.
%
%   Parameters (name, default):
%     'Particles'           300    number of particles
%     'Lambda'              20     sharpness of the weights
%     'Bins'                8      histogram bins per channel (0 to 255)
%     'PositionNoise'       2      deviation of the centre per frame, pixels
%     'VelocityNoise'       1      deviation of the velocity per frame
%     'StartVelocityNoise'  3      deviation of the velocities at the start
%     'ScaleNoise'          0.03   deviation of log half-axes per frame
%     'TrackAngle'          false  also follow the ellipse's angle
%     'AngleNoise'          0.05   deviation of the angle per frame, radians
%     'ScaleStep'           0.04   relative size step of each adjustment
%     'Surround'            1.5    size of the surrounding ellipse, times
%                                  the estimate's; 0 turns the size
%                                  adjustment off
%     'SurroundWeight'      0.1    weight of the surround's match
%     'Adapt'               0.02   rate at which the model follows the
%                                  target
%     'AdaptAbove'          0.9    match (rho) above which the model adapts
%     'Seed'                0      seed of RAND and RANDN; [] leaves them
%     'Progress'            'auto' 'auto': a progress line, in place on a
%                                  terminal, else one line per quarter;
%                                  'off': none
%
%   Results:
%     TRACK  K x 4 boxes [x y w h], 1-based, top-left corner: the box
%            around the estimated ellipse; row 1 is the initial box.
%     INFO   struct: centre (K x 2), axes (K x 2, half-axes a and b),
%            angle (K x 1), rho (K x 1, the estimate's match), spread
%            (K x 1, square root of the trace of the centre's
%            covariance), track_seconds (time spent tracking, frames
%            excluded), read_seconds (time spent getting the frames),
%            stopped and error (the frame that could not be read and the
%            message why, when the run stopped early: TRACK and the rows
%            of INFO then end with the frame before it; 0 and '' when
%            every frame was tracked), options.
%
%   LOTDRAW uses the C library's generator, which Octave does not seed, so
%   runs agree exactly only when each starts in a fresh session.
%
%   Example:
%     seq = makesequence;
%     track = colourtrack(seq, [], 'Particles', 500);
%     scores = trackscores(track, seq.truth)
%
%   See also RUNTRACKER, OPENSEQUENCE, TRACKSCORES, TINTOVAL, SWARMSTAT,
%   LOTDRAW.

if nargin < 1
  error('colourpf:track', 'Usage: [track, info] = colourtrack(seq or frames, box, name, value, ...)');
end
missing = {'tintoval', 'swarmstat', 'lotdraw'};
missing = missing(cellfun(@(m) exist(m, 'file') ~= 3, missing));
if ~isempty(missing)
  error('colourpf:track', ['colourtrack needs the modules %s on the path: ' ...
        'build them (make) and add their folder (addpath(''build/mex''))'], strjoin(missing, ', '));
end
seq = checksequence(source);
if nargin < 2 || isempty(box)
  box = seq.box;
end
opt = parseoptions(struct( ...
  'Particles', 300, 'Lambda', 20, 'Bins', 8, 'PositionNoise', 2, ...
  'VelocityNoise', 1, 'StartVelocityNoise', 3, 'ScaleNoise', 0.03, 'TrackAngle', false, ...
  'AngleNoise', 0.05, 'ScaleStep', 0.04, 'Surround', 1.5, ...
  'SurroundWeight', 0.1, 'Adapt', 0.02, 'AdaptAbove', 0.9, 'Seed', 0, ...
  'Progress', 'auto'), varargin);
if opt.Particles < 1 || opt.Particles ~= round(opt.Particles)
  error('colourpf:options', 'Parameter ''Particles'' must be a whole number of at least 1');
end
if opt.Bins < 1 || opt.Bins ~= round(opt.Bins)
  error('colourpf:options', 'Parameter ''Bins'' must be a whole number of at least 1');
end
if ~any(strcmpi(opt.Progress, {'auto', 'off'}))
  error('colourpf:options', 'Parameter ''Progress'' must be ''auto'' or ''off''');
end
box = checkbox(box, seq.size);
if ~isempty(opt.Seed)
  seed_generators(opt.Seed);
end

K = seq.count;
N = double(opt.Particles);
edges = linspace(0, 256, opt.Bins + 1);
progress = start_progress(opt.Progress, K);

clock = tic;
img = seq.read(1);
info.read_seconds = toc(clock);
clock = tic;
[rows, cols, ~] = size(img);
centre = boxcentre(box)';
halfaxes = [box(3); box(4)] / 2;
model = tintoval(img, centre, [halfaxes; 0], 0, edges, edges, edges);
cells = find(model > 0);
root_model = sqrt(model(cells));
smallest = 1;
largest = [cols; rows] / 2;

% Rows of S: x, y, vx, vy, a, b, theta.
% The target's speed is unknown at the start, so the velocities spread wide.
S = [centre * ones(1, N); opt.StartVelocityNoise * randn(2, N); halfaxes * ones(1, N); zeros(1, N)];
state = [centre; 0; 0; halfaxes; 0];
rho = 1;

track = zeros(K, 4);
info.centre = zeros(K, 2);
info.axes = zeros(K, 2);
info.angle = zeros(K, 1);
info.rho = zeros(K, 1);
info.spread = zeros(K, 1);
record(1);
info.track_seconds = toc(clock);
info.stopped = 0;
info.error = '';

for k = 2:K
  clock = tic;
  try
    img = seq.read(k);
  catch err
    % A frame that cannot be read ends the run; the track up to it stays.
    info.stopped = k;
    info.error = err.message;
    track = track(1:k - 1, :);
    info = keep_rows(info, K, k - 1);
    break;
  end
  info.read_seconds = info.read_seconds + toc(clock);
  clock = tic;

  % Constant velocity plus noise; the half-axes drift in proportion.
  S(1:2, :) = S(1:2, :) + S(3:4, :) + opt.PositionNoise * randn(2, N);
  S(3:4, :) = S(3:4, :) + opt.VelocityNoise * randn(2, N);
  S(5:6, :) = S(5:6, :) .* exp(opt.ScaleNoise * randn(2, N));
  S(5:6, :) = min(max(S(5:6, :), smallest), largest);
  if opt.TrackAngle
    S(7, :) = S(7, :) + opt.AngleNoise * randn(1, N);
  end

  H = tintoval(img, S(1:2, :), S(5:7, :), 0, edges, edges, edges);
  logw = -opt.Lambda * (1 - root_model' * sqrt(H(cells, :)));
  w = exp(logw - max(logw));
  w = w / sum(w);
  [state, Pcov] = swarmstat(S, w);
  info.spread(k) = sqrt(Pcov(1, 1) + Pcov(2, 2));

  [factors, rho, inner] = size_check(img, state, model, cells, edges, opt);
  state(5:6) = state(5:6) .* factors;
  S = S(:, lotdraw(w));
  S(5:6, :) = S(5:6, :) .* factors;

  if rho > opt.AdaptAbove && opt.Adapt > 0
    model = (1 - opt.Adapt) * model + opt.Adapt * inner;
    cells = find(model > 0);
    root_model = sqrt(model(cells));
  end
  record(k);
  info.track_seconds = info.track_seconds + toc(clock);
  progress = show_progress(progress, k, info.track_seconds);
end
end_progress(progress, K, info.track_seconds);
info.options = opt;

  function record(k)
    % The estimate of frame k and the box around its ellipse.
    c = cos(state(7));
    s = sin(state(7));
    reach = sqrt([state(5) ^ 2 * c ^ 2 + state(6) ^ 2 * s ^ 2, ...
                  state(5) ^ 2 * s ^ 2 + state(6) ^ 2 * c ^ 2]);
    track(k, :) = [state(1:2)' - reach + 0.5, 2 * reach];
    info.centre(k, :) = state(1:2)';
    info.axes(k, :) = state(5:6)';
    info.angle(k) = state(7);
    info.rho(k) = rho;
  end
end

function [factors, rho, inner] = size_check(img, state, model, cells, edges, opt)
% Tries the estimate's ellipse with each half-axis one step larger and
% smaller, and keeps, per axis, the step whose inside matches the model
% best while its surround matches least. Also returns the match and the
% histogram of the estimate's own ellipse.
step = 1 + opt.ScaleStep * [0 1 -1 0 0; 0 0 0 1 -1];
trial = state(5:6) .* step;
if opt.Surround > 0
  trial = [trial, opt.Surround * trial];
end
count = size(trial, 2);
shapes = [trial; state(7) * ones(1, count)];
H = tintoval(img, state(1:2) * ones(1, count), shapes, 0, edges, edges, edges);
match = sqrt(model(cells))' * sqrt(H(cells, :));
rho = match(1);
inner = H(:, 1);
factors = [1; 1];
if opt.Surround > 0
  score = match(1:5) - opt.SurroundWeight * match(6:10);
  [~, a] = max(score([1 2 3]));
  [~, b] = max(score([1 4 5]));
  choice = [1 1 + opt.ScaleStep 1 - opt.ScaleStep];
  factors = [choice(a); choice(b)];
end
end

function info = keep_rows(info, K, kept)
% The fields of info that hold a row per frame, cut to their first kept rows.
for name = fieldnames(info)'
  if size(info.(name{1}), 1) == K
    info.(name{1}) = info.(name{1})(1:kept, :);
  end
end
end

function seed_generators(seed)
if exist('rng', 'file') || exist('rng', 'builtin')
  rng(seed);
else
  rand('state', seed);
  randn('state', seed);
end
end

function p = start_progress(mode, K)
% Progress in place on a terminal, else a plain line each quarter.
p.on = strcmpi(mode, 'auto') && K > 1;
p.inplace = p.on && isterminal();
p.K = K;
p.next = 2;
if ~p.inplace
  p.next = ceil(K / 4);
end
end

function p = show_progress(p, k, seconds)
if ~p.on || k < p.next
  return;
end
rate = (k - 1) / max(seconds, eps);
if p.inplace
  fprintf('\rframe %d of %d, %.0f frames/s ', k, p.K, rate);
  flush_output();
  p.next = k + 10;
else
  fprintf('frame %d of %d, %.0f frames/s\n', k, p.K, rate);
  p.next = min(k + ceil(p.K / 4), p.K);
end
end

function end_progress(p, K, seconds)
if p.inplace
  fprintf('\rframe %d of %d, %.0f frames/s\n', K, K, (K - 1) / max(seconds, eps));
end
end

function flush_output()
if exist('OCTAVE_VERSION', 'builtin')
  fflush(stdout);
end
end
