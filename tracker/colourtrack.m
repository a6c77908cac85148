function [track, info] = colourtrack(source, varargin)
%COLOURTRACK Follow one object through colour frames with a particle filter.
%   HELP TO BE WRITTEN

if nargin < 1
  error('colourpf:track', 'Usage: [track, info] = colourtrack(seq or frames, box, name, value, ...)');
end
missing = {'tintoval', 'swarmstat', 'lotdraw', 'blockmean'};
missing = missing(cellfun(@(m) exist(m, 'file') ~= 3, missing));
if ~isempty(missing)
  error('colourpf:track', ['colourtrack needs the modules %s on the path: ' ...
        'build them (make) and add their folder (addpath(''build/mex''))'], strjoin(missing, ', '));
end
seq = as_sequence(source);
args = varargin;
box = [];
if ~isempty(args) && ~ischar(args{1})
  box = args{1};
  args = args(2:end);
end
opt = trackoptions(args);
if ~isempty(opt.Box)
  box = opt.Box;
end
if isempty(box)
  box = seq.box;
end
box = checkbox(box, seq.size);
if ~isempty(opt.Seed)
  seed_generators(opt.Seed);
end

row = staterows();
K = seq.count;
N = double(opt.Particles);
cellcount = opt.Bins ^ 3;
edges = linspace(0, 256, opt.Bins + 1);
progress = trackprogress('start', opt.Progress, K);

clock = tic;
img = seq.read(1);
info.read_seconds = toc(clock);
clock = tic;
% The estimate: a rectangle (half-sides a, b, angle) that the target
% fills; its inscribed ellipse gives the colour histograms.
state = zeros(row.count, 1);
state(row.centre) = boxcentre(box)';
state(row.shape) = [box(3) / 2; box(4) / 2; 0];
points = regionpoints(opt.Surround);
view = reducedview(img, state(row.axes), state(row.centre), opt.Surround * boxreach(state(row.shape)), ...
                   opt.MaxPixels);
[centre, shape] = toview(view, state(row.centre), state(row.shape));
bp = backprojection(view.image, ones(cellcount, 1), centre, opt.Surround * boxreach(shape));
model = colourmodel(ellipse_histograms(view.image, centre, shape, edges), ...
                    ringhistogram(bp, centre, boxreach(shape), opt.Surround, cellcount));
bp = backprojection(view.image, model.share, centre, opt.Surround * boxreach(shape));
[~, usual] = targetbox(bp, centre, shape, points, view.f);
rho = 1;
lost = 0;
found = state(row.shape);

% The target's speed is unknown at the start, so the velocities spread wide.
S = state * ones(1, N);
S(row.velocity, :) = opt.StartVelocityNoise * randn(2, N);

track = zeros(K, 4);
info.centre = zeros(K, 2);
info.axes = zeros(K, 2);
info.angle = zeros(K, 1);
info.rho = zeros(K, 1);
info.contrast = zeros(K, 1);
info.spread = zeros(K, 1);
info.factor = ones(K, 1);
reach = boxreach(state(row.shape));
record(1);
info.track_seconds = toc(clock);

for k = 2:K
  clock = tic;
  img = seq.read(k);
  info.read_seconds = info.read_seconds + toc(clock);
  clock = tic;

  % Motion, then the likelihood of every particle on the reduced view.
  S = moveparticles(S, row, opt, lost);
  view = reducedview(img, state(row.axes), S(row.centre, :), opt.Surround * boxreach(S(row.shape, :)), ...
                     opt.MaxPixels);
  [centres, shapes] = toview(view, S(row.centre, :), S(row.shape, :));
  bp = backprojection(view.image, model.share, centres, opt.Surround * boxreach(shapes));
  logw = -opt.Lambda * (1 - regioncontrast(bp, centres, shapes, points));
  w = exp(logw - max(logw));
  w = w / sum(w);
  [state, Pcov] = swarmstat(S, w);
  info.spread(k) = sqrt(Pcov(1, 1) + Pcov(2, 2));

  % The model follows the estimate only while it matches the model well.
  [centre, shape] = toview(view, state(row.centre), state(row.shape));
  inner = ellipse_histograms(view.image, centre, shape, edges);
  rho = modelmatch(model, inner);
  [reach, info.contrast(k)] = targetbox(bp, centre, shape, points, view.f);
  % The estimate counts as found while its contrast keeps AdaptAbove of
  % its usual level; only then do the model, the usual level and the size
  % follow it. Otherwise the particles keep the last size found and their
  % velocity, and search wider each frame (see MOVEPARTICLES).
  if info.contrast(k) >= opt.AdaptAbove * usual
    lost = 0;
    usual = usual + 0.1 * (info.contrast(k) - usual);
    found = state(row.shape);
    model = colourmodel((1 - opt.Adapt) * model.target + opt.Adapt * inner, ...
                        (1 - opt.Adapt) * model.surround + ...
                        opt.Adapt * ringhistogram(bp, centre, boxreach(shape), opt.Surround, cellcount));
  else
    lost = lost + 1;
    S(row.shape, :) = found * ones(1, N);
  end

  S = S(:, lotdraw(w));
  info.factor(k) = view.f;
  record(k);
  info.track_seconds = info.track_seconds + toc(clock);
  progress = trackprogress('show', progress, k, info.track_seconds);
end
trackprogress('end', progress, K, info.track_seconds);
info.options = opt;

  function record(k)
    % The estimate of frame k and its upright box.
    track(k, :) = [state(row.centre)' - reach' + 0.5, 2 * reach'];
    info.centre(k, :) = state(row.centre)';
    info.axes(k, :) = state(row.axes)';
    info.angle(k) = state(row.angle);
    info.rho(k) = rho;
  end
end

function H = ellipse_histograms(image, centres, shapes, edges)
% The colour histograms of the ellipses inscribed in the rectangles of
% CENTRES and SHAPES (on the image's grid). TINTOVAL scans the box of
% half-sides a by b whatever the angle, so each ellipse is handed over
% with the axis nearer x as a, which keeps most of it in that box.
quarters = round(shapes(3, :) / (pi / 2));
shapes(3, :) = shapes(3, :) - quarters * (pi / 2);
odd = mod(quarters, 2) ~= 0;
shapes(1:2, odd) = shapes([2 1], odd);
H = tintoval(image, centres, shapes, 0, edges, edges, edges);
end

function seq = as_sequence(source)
% A sequence struct from a sequence or from a 4-D array of frames.
if isstruct(source)
  seq = source;
  return;
end
if ~(isnumeric(source) && ndims(source) <= 4 && size(source, 3) == 3) || isempty(source)
  error('colourpf:track', 'The frames must be a sequence struct or a rows x cols x 3 x K array');
end
seq.name = 'frames';
seq.count = size(source, 4);
seq.size = [size(source, 1) size(source, 2)];
seq.read = @(k) framedouble(source(:, :, :, k));
seq.box = [];
seq.truth = [];
seq.close = @() [];
seq.prepare_seconds = 0;
end

function seed_generators(seed)
if exist('rng', 'file') || exist('rng', 'builtin')
  rng(seed);
else
  rand('state', seed);
  randn('state', seed);
end
end
