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
%   COLOURTRACK steps through the frames with TRACKSTART and TRACKSTEP,
%   which follow an object one frame at a time (a live camera, your own
%   reader or loop) and give the same boxes for the same frames.
%
%   The model. The target's colours are a histogram of the ellipse in its
%   box (TINTOVAL), weighted against a background: the colours of the ring
%   around the box and those of the whole first frame, FrameShare of the
%   frame's. A colour counts min(1, o*/o), with o its share of the
%   background and o* the least share of any colour there (the corrected
%   background-weighted histogram). Each colour's likelihood of being
%   target, q / (q + o + d), back-projected onto the frame, gives a map
%   that is near 1 on the target and near 0 around it; d holds the colours
%   of look-alikes: pixels of the part of the frame the particles searched
%   outside the ring that the map calls target, per pixel of the target,
%   times Lookalikes, so that what resembles the target nearby counts
%   against its colours (see docs/model.md).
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
%   estimate (the weighted mean) and LOTDRAW draws the next set, of which
%   every 1/WideShare-th particle is placed afresh about the estimate,
%   WideSpread half-sides around it, so that the set leaves a local
%   optimum beside the target and catches a jump. Points of a region that
%   fall off the frame are no evidence: a region's mean is over its points
%   on the frame, and a particle whose ellipse or ring has less than
%   EvidenceShare of its points on the frame is not weighed (its few
%   points may hold more target than a whole region on the target). The
%   upright box of the estimate is that of its rectangle where the
%   rectangle's corners hold target, and of its ellipse where they hold
%   none, in proportion between; the reported box moves
%   SupportShare of the way from it to the box of the map's support (the
%   centroid and spread of the pixels about the estimate that the map
%   calls target), which has no pull towards the middle of a large target.
%
%   Weak evidence. On the first frame the tracker judges how well the
%   model tells the target from its surroundings. Where the whole frame's
%   share of the background leaves less than FrameSeparation of the
%   contrast the ring alone gives (the target's colours are common all
%   over the frame, as in a grey film), the background is the ring alone.
%   With WideIfDistinct, the wide particles are used only where the first
%   box has more contrast than every box of its shape about it within
%   their reach (3 WideSpread half-sides): where a place within reach
%   scores as high as the target, they would carry the set there before
%   the model has grown on the target (see docs/weak-evidence.md).
%
%   The cost does not grow with the target: the map and the histograms
%   are made on a copy of the frame reduced by the smallest whole factor f
%   at which the estimate's ellipse covers at most MaxPixels pixels (each
%   pixel the mean of an f x f block, BLOCKMEAN), over the part of the
%   frame the particles reach, and each particle looks at a fixed number
%   of points. Particles and the track stay in full-frame pixels.
%
%   While the mean target likelihood inside the estimate's ellipse keeps
%   AdaptAbove of its level in the first frame (where the model surely
%   holds the target; a level that followed the estimate would follow it
%   off the target too), the target counts as found: the model follows it
%   at the rate Adapt and the size may change. When it falls (the target
%   is hidden or lost; a target grown past its box raises the ring
%   instead), the model stays as it was, the particles keep the last size
%   found, their velocity keeps LostCoast of itself each frame, and their
%   spread grows each frame, up to the target's mean half-side, so that
%   the target is found again when it comes back near where it was going.
%   All spreads are in units of the target's mean half-side (last found),
%   so that the search scales with the target whatever the reduction.
%
%   A missing target. With FoundContrast, the target counts as found only
%   where the estimate also stands out from its ring, its contrast at
%   least FoundContrast of the first frame's: inside a look-alike larger
%   than the target the likelihood is the target's, but the ring holds as
%   much. A lost frame where the estimate does not stand out (every lost
%   frame without FoundContrast) counts as missing, and while the target
%   is missing the search reaches back: every 1/LostTurn-th particle draws
%   its velocity about zero, with the deviation of the target's last
%   speed found, so that the search also predicts a stop or a turn, and
%   the centres spread by LostReach times that speed times the frames
%   missing (up to a quarter of the frame's larger side), so that it
%   reaches as far as the target can have gone. All three are off by
%   default (see docs/motion.md).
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
%     'PositionNoise'       0.1    deviation of the centre per frame,
%                                  times the target's mean half-side,
%                                  0 to 100
%     'VelocityNoise'       0.05   deviation of the velocity per frame,
%                                  the same, 0 to 100
%     'StartVelocityNoise'  0.5    deviation of the velocities at the
%                                  start, the same, 0 to 100
%     'WideShare'           0.2    share of the particles placed about
%                                  the estimate after each draw, 0 to 1
%     'WideSpread'          1      their deviation about it, times the
%                                  target's mean half-side, 0 to 100
%     'LostCoast'           0.8    share of its velocity the search keeps
%                                  each frame while lost, 0 to 1
%     'LostTurn'            0      share of the particles whose velocity
%                                  is drawn about zero while the target
%                                  is missing, 0 (none) to 1
%     'LostReach'           0      spread of the centres while missing,
%                                  times the last speed found and the
%                                  frames missing, 0 (none) to 100
%     'FoundContrast'       0      share of the first frame's contrast
%                                  the estimate keeps while found, 0
%                                  (the likelihood alone) to 1
%     'ScaleNoise'          0.03   deviation of log half-sides per frame,
%                                  0 to 1
%     'TrackAngle'          true   also follow the rectangle's angle
%     'AngleNoise'          0.05   deviation of the angle per frame,
%                                  radians, 0 to 10
%     'Surround'            sqrt(2) size of the ring's outer rectangle,
%                                  times the particle's, 1.1 to 10
%     'Adapt'               0.02   rate at which the model follows the
%                                  target, 0 to 1
%     'AdaptAbove'          0.7    share of the first frame's target
%                                  likelihood the estimate keeps while
%                                  found, 0 to 1
%     'FrameShare'          0.5    the whole frame's share of the
%                                  background, the ring's the rest, 0 to 1
%     'FrameSeparation'     0.5    share of the ring-alone contrast on
%                                  the first frame the frame's share of
%                                  the background must keep, else it is
%                                  left out; 0 always keeps it, 0 to 1
%     'WideIfDistinct'      true   use the wide particles only where the
%                                  first box stands out within their
%                                  reach
%     'EvidenceShare'       0.5    least share of the points of a
%                                  particle's ellipse and of its ring on
%                                  the frame for it to be weighed, 0 to 1
%     'Lookalikes'          0      weight of the look-alikes' colours
%                                  against the target's, 0 (none) to 100
%                                  (1 weighs them as the target's own)
%     'SupportShare'        0      how far the reported box moves to the
%                                  box of the map's support, 0 to 1 (0.5
%                                  halfway); both are off by default: on
%                                  clips the defaults were not chosen on
%                                  they cost more than they gained
%     'Seed'                []     seed of RAND, RANDN and the generator
%                                  LOTDRAW draws from, a whole number from
%                                  0 to 2^32-1; [] leaves them as they are
%     'Progress'            'auto' 'auto': a progress line, in place on a
%                                  terminal, else one line per quarter;
%                                  'off': none
%     'BeforeFrame'         []     a function handle called as f(k)
%                                  before frame k (2 to K) is read; an
%                                  error it raises stops the run there
%                                  as an unreadable frame does (a time
%                                  limit, say)
%
%   Results:
%     TRACK  K x 4 boxes [x y w h], 1-based, top-left corner; row 1 is the
%            initial box.
%     INFO   struct: centre (K x 2), axes (K x 2, half-sides a and b),
%            angle (K x 1), box (K x 4, TRACK), rho (K x 1, the
%            Bhattacharyya coefficient of the estimate's ellipse with the
%            weighted model), contrast (K x 1, the estimate's contrast),
%            spread (K x 1, square root of the trace of the centre's
%            covariance), factor (K x 1, the reduction), velocity (K x 2,
%            the estimate's), likelihood (K x 1, the mean target
%            likelihood inside its ellipse), found (K x 1, whether the
%            target counted as found), track_seconds
%            (time spent tracking, frames excluded), read_seconds (time
%            spent getting the frames), stopped and error (the frame that
%            could not be read and the message why, when the run stopped
%            early: TRACK and the rows of INFO then end with the frame
%            before it; 0 and '' when every frame was tracked), options.
%
%   With a 'Seed', the track is the same bit for bit on every run: twice in
%   one session, with other tracks or LOTDRAW calls between, and in a fresh
%   session. The tracker seeds RAND, RANDN and, through LOTSTATE, the C
%   library's generator that LOTDRAW draws from, and gives the caller all
%   three back as they were when it ends (on an error too). Without a
%   'Seed' it draws from them as they stand.
%
%   Example:
%     seq = makesequence;
%     track = colourtrack(seq, 'Particles', 500, 'Seed', 1);
%     scores = trackscores(track, seq.truth)
%
%   See also TRACKSTART, TRACKSTEP, RUNTRACKER, OPENSEQUENCE, TRACKSCORES,
%   TINTOVAL, SWARMSTAT, LOTDRAW, LOTSTATE, BLOCKMEAN, REGIONMEANS,
%   SWARMWEIGH, TARGETLOOK, MODELBLEND.

if nargin < 1
  error('colourpf:track', 'Usage: [track, info] = colourtrack(seq or frames, box, name, value, ...)');
end
checkmodules('colourtrack');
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

% The sequence's frames, one step each (see TRACKSTART and TRACKSTEP).
K = seq.count;
progress = trackprogress('start', opt.Progress, K);
clock = tic;
img = trackframe(seq.read(1), seq.size, 1);
info.read_seconds = toc(clock);
clock = tic;
% One numeric row per frame (STEPRECORD), made into INFO's fields once
% at the end (RECORDFIELDS).
[T, record] = newtracker(img, box, opt);
records = zeros(K, numel(record));
records(1, :) = record;
info.track_seconds = toc(clock);
info.stopped = 0;
info.error = '';
kept = K;
% A seeded run swaps the tracker's generators in once for all its steps,
% rather than around each step as TRACKSTEP does (up to a tenth of a
% step's time); the caller's come back when the run ends, however it
% ends (an error, an interrupt).
if ~isempty(T.generators)
  caller = generators(T.generators);
  T.generators = [];
  give_back = onCleanup(@() generators(caller)); %#ok<NASGU> acts when cleared
end
for k = 2:K
  clock = tic;
  try
    if ~isempty(opt.BeforeFrame)
      opt.BeforeFrame(k);
    end
    img = trackframe(seq.read(k), seq.size, 1);
  catch err
    % A frame that cannot be read, or a BeforeFrame that raises an error,
    % ends the run; the track up to it stays.
    info.stopped = k;
    info.error = err.message;
    kept = k - 1;
    break;
  end
  info.read_seconds = info.read_seconds + toc(clock);
  clock = tic;
  % The step of TRACKSTEP on the frame already checked, with the
  % generators already in place.
  [T, records(k, :)] = filterstep(T, img);
  info.track_seconds = info.track_seconds + toc(clock);
  % The progress line's own test, which spares most frames a call.
  if progress.on && k >= progress.next
    progress = trackprogress('show', progress, k, info.track_seconds);
  end
end
trackprogress('end', progress, K, info.track_seconds);
fields = recordfields(records(1:kept, :));
for name = fieldnames(fields)'
  info.(name{1}) = fields.(name{1});
end
% The fields in the order of the help: times and the stop after the rows.
info = orderfields(info, [{'read_seconds'}; fieldnames(fields); {'track_seconds'; 'stopped'; 'error'}]);
track = info.box;
info.options = opt;
end
