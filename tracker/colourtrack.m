function [track, info] = colourtrack(source, varargin)
%COLOURTRACK Follow one object through colour frames with a particle filter.
%   TRACK = COLOURTRACK(SEQ) follows the object in the box SEQ.box of the
%   first frame through the sequence SEQ (from OPENSEQUENCE or
%   MAKESEQUENCE) and returns its box in every frame.
%   TRACK = COLOURTRACK(SEQ, BOX) starts from BOX = [x y w h] instead.
%   TRACK = COLOURTRACK(FRAMES, BOX) does the same for FRAMES, a
%   rows x cols x 3 x K array. FRAMES may be uint8 (0 to 255), uint16
%   (0 to 65535), logical, or double or single from 0 to 255; double or
%   single frames whose values all lie within 0 to 1 (as IM2DOUBLE gives)
%   are taken as 0 to 1.
%   [TRACK, INFO] = COLOURTRACK(..., NAME, VALUE, ...) sets parameters by
%   name (BOX may be left out, or given as 'Box') and also returns details
%   of the run.
%
%   The model. The target's colours are a histogram of the ellipse in its
%   box (TINTOVAL), weighted against the colours of the ring around the
%   box: a colour counts min(1, o*/o), with o its share of the ring and o*
%   the least share of any colour there (the corrected background-weighted
%   histogram). Each colour's likelihood of being target rather than ring,
%   q / (q + o), back-projected onto the frame, gives a map that is near 1
%   on the target and near 0 around it.
%
%   Each particle is a rectangle the target fills (centre x, y, velocity,
%   half-sides a and b, angle) with its inscribed ellipse. In each frame
%   the particles move at their velocity plus noise, their size and angle
%   drift, and a particle weighs exp(-Lambda * (1 - c)), where c, its
%   contrast, is the map's mean at points inside its ellipse less the
%   mean at points of the ring around its rectangle (of the rectangle's
%   own area for the default Surround): a region too small finds target in
%   its ring, one too large or off the target finds surroundings inside
%   (REGIONMEANS reads the map at those points). SWARMSTAT gives the
%   estimate (the weighted mean) and LOTDRAW draws the next set. The
%   reported box is the upright box of the estimate's rectangle where the
%   rectangle's corners hold target, and of its ellipse where they hold
%   none, in proportion between.
%
%   The cost does not grow with the target: the map and the histograms
%   are made on a copy of the frame reduced by the smallest whole factor f
%   at which the estimate's ellipse covers at most MaxPixels pixels (each
%   pixel the mean of an f x f block, BLOCKMEAN), over the part of the
%   frame the particles reach, and each particle looks at a fixed number
%   of points. Particles and the track stay in full-frame pixels.
%
%   While the mean target likelihood inside the estimate's ellipse keeps
%   AdaptAbove of its usual level, the target counts as found: the model
%   follows it at the rate Adapt and the size may change. When it falls
%   (the target is hidden or lost; a target grown past its box raises the
%   ring instead), the model stays as it was, the particles keep the last
%   size found and their velocity, and their spread grows each frame, up
%   to the target's mean half-axis, so that the target is found again when
%   it comes back near where it was going.
%
%   Parameters (name, default, range):
%     'Box'                 []     the initial box [x y w h]; [] takes
%                                  SEQ.box
%     'Particles'           300    number of particles, 1 to 100000
%     'Lambda'              30     sharpness of the weights, 0 to 1000
%     'Bins'                8      histogram bins per channel (0 to 255),
%                                  1 to 32
%     'MaxPixels'           1500   pixels an ellipse covers at most on the
%                                  reduced frame, 16 to 1e7
%     'PositionNoise'       2      deviation of the centre per frame,
%                                  pixels of the reduced frame, 0 to 1e4
%     'VelocityNoise'       1      deviation of the velocity per frame,
%                                  the same, 0 to 1e4
%     'StartVelocityNoise'  3      deviation of the velocities at the
%                                  start, the same, 0 to 1e4
%     'ScaleNoise'          0.03   deviation of log half-sides per frame,
%                                  0 to 1
%     'TrackAngle'          true   also follow the rectangle's angle
%     'AngleNoise'          0.05   deviation of the angle per frame,
%                                  radians, 0 to 10
%     'Surround'            sqrt(2) size of the ring's outer rectangle,
%                                  times the particle's, 1.1 to 10
%     'Adapt'               0.02   rate at which the model follows the
%                                  target, 0 to 1
%     'AdaptAbove'          0.7    share of its usual target likelihood
%                                  the estimate keeps while found, 0 to 1
%     'Seed'                []     seed of RAND and RANDN, a whole number
%                                  from 0 to 2^32-1; [] leaves them as they
%                                  are
%     'Progress'            'auto' 'auto': a progress line, in place on a
%                                  terminal, else one line per quarter;
%                                  'off': none
%
%   Results:
%     TRACK  K x 4 boxes [x y w h], 1-based, top-left corner; row 1 is the
%            initial box.
%     INFO   struct: centre (K x 2), axes (K x 2, half-sides a and b),
%            angle (K x 1), box (K x 4, TRACK), rho (K x 1, the
%            Bhattacharyya coefficient of the estimate's ellipse with the
%            weighted model), contrast (K x 1, the estimate's contrast),
%            spread (K x 1, square root of the trace of the centre's
%            covariance), factor (K x 1, the reduction), track_seconds
%            (time spent tracking, frames excluded), read_seconds (time
%            spent getting the frames), stopped and error (the frame that
%            could not be read and the message why, when the run stopped
%            early: TRACK and the rows of INFO then end with the frame
%            before it; 0 and '' when every frame was tracked), options.
%
%   LOTDRAW uses the C library's generator, which Octave does not seed, so
%   runs with the same 'Seed' agree exactly only when each starts in a
%   fresh session.
%
%   Example:
%     seq = makesequence;
%     track = colourtrack(seq, 'Particles', 500, 'Seed', 1);
%     scores = trackscores(track, seq.truth)
%
%   See also RUNTRACKER, OPENSEQUENCE, TRACKSCORES, TINTOVAL, SWARMSTAT,
%   LOTDRAW, BLOCKMEAN, REGIONMEANS.

if nargin < 1
  error('colourpf:track', 'Usage: [track, info] = colourtrack(seq or frames, box, name, value, ...)');
end
missing = {'tintoval', 'swarmstat', 'lotdraw', 'blockmean', 'regionmeans'};
missing = missing(cellfun(@(m) exist(m, 'file') ~= 3, missing));
if ~isempty(missing)
  error('colourpf:track', ['colourtrack needs the modules %s on the path: ' ...
        'build them (make) and add their folder (addpath(''build/mex''))'], strjoin(missing, ', '));
end
seq = checksequence(source);
% A leading box is anything but a name, or text (x y w h) before an odd
% count of arguments: parameters come in pairs.
args = varargin;
box = [];
if ~isempty(args) && (~ischar(args{1}) || mod(numel(args), 2) == 1)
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
frame = framehistogram(img, view.f, edges);
model = colourmodel(ellipse_histograms(view.image, centre, shape, edges), ...
                    ringhistogram(view.image, centre, boxreach(shape), opt.Surround, edges), ...
                    frame, opt.FrameShare);
[~, ~, usual] = targetbox(view.image, model.share, centre, shape, points, view.f);
rho = 1;
lost = 0;
found = state(row.shape);
unit = mean(found(1:2));

% The target's speed is unknown at the start, so the velocities spread
% wide (in units of the target's mean half-side, as the noise; see
% MOVEPARTICLES).
S = state * ones(1, N);
S(row.velocity, :) = unit * opt.StartVelocityNoise * randn(2, N);
% Every wide-th particle after each draw is placed afresh about the
% estimate, WideSpread half-sides around it (see below).
wide = [];
if opt.WideShare > 0
  wide = unique(round(1:1 / opt.WideShare:N));
end

track = zeros(K, 4);
info.centre = zeros(K, 2);
info.axes = zeros(K, 2);
info.angle = zeros(K, 1);
info.rho = zeros(K, 1);
info.contrast = zeros(K, 1);
info.spread = zeros(K, 1);
info.factor = ones(K, 1);
info.box = zeros(K, 4);
info.velocity = zeros(K, 2);
info.likelihood = zeros(K, 1);
info.usual = zeros(K, 1);
info.found = true(K, 1);
reach = boxreach(state(row.shape));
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

  % Motion, then the likelihood of every particle on the reduced view.
  S = moveparticles(S, row, opt, lost, unit);
  outer = opt.Surround * boxreach(S(row.shape, :));
  view = reducedview(img, state(row.axes), S(row.centre, :), outer, opt.MaxPixels);
  [centres, shapes] = toview(view, S(row.centre, :), S(row.shape, :));
  means = regionevidence(view.image, model.share, centres, shapes, points.regions, points.parts);
  contrast = means(1, :) - means(2, :);
  logw = -opt.Lambda * (1 - contrast);
  w = exp(logw - max(logw));
  w = w / sum(w);
  [state, Pcov] = swarmstat(S, w);
  info.spread(k) = sqrt(Pcov(1, 1) + Pcov(2, 2));

  % The estimate's histogram, match, box and contrast on the view.
  [centre, shape] = toview(view, state(row.centre), state(row.shape));
  inner = ellipse_histograms(view.image, centre, shape, edges);
  rho = modelmatch(model, inner);
  [reach, info.contrast(k), inside] = targetbox(view.image, model.share, centre, shape, points, view.f);
  % The estimate counts as found while the target likelihood inside it
  % keeps AdaptAbove of its usual level; only then do the model, the usual
  % level and the size follow it. Otherwise the particles keep the last
  % size found and their velocity, and search wider each frame (see
  % MOVEPARTICLES).
  info.likelihood(k) = inside;
  info.usual(k) = usual;
  info.found(k) = inside >= opt.AdaptAbove * usual;
  if info.found(k)
    lost = 0;
    found = state(row.shape);
    unit = mean(found(1:2));
    model = colourmodel((1 - opt.Adapt) * model.target + opt.Adapt * inner, ...
                        (1 - opt.Adapt) * model.surround + ...
                        opt.Adapt * ringhistogram(view.image, centre, boxreach(shape), opt.Surround, edges), ...
                        frame, opt.FrameShare);
  else
    lost = lost + 1;
    S(row.shape, :) = found * ones(1, N);
  end

  S = S(:, lotdraw(w));
  % A share of the particles searches about the estimate, wider than the
  % motion noise, so that the set can leave a local optimum next to the
  % target (a neighbour's head, a patch of the same colour).
  if ~isempty(wide)
    S(:, wide) = state * ones(1, numel(wide));
    S(row.centre, wide) = S(row.centre, wide) + opt.WideSpread * unit * randn(2, numel(wide));
  end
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
    info.box(k, :) = track(k, :);
    info.centre(k, :) = state(row.centre)';
    info.axes(k, :) = state(row.axes)';
    info.angle(k) = state(row.angle);
    info.velocity(k, :) = state(row.velocity)';
    info.rho(k) = rho;
  end
end

function h = framehistogram(img, f, edges)
% The normalised colour histogram of the whole frame reduced f times.
[rows, cols, ~] = size(img);
image = blockmean(img, f, [1; 1; floor(cols / f); floor(rows / f)]);
h = tintoval(image, [1; 1], [Inf; Inf; 0], 0, edges, edges, edges);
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
