%SWARMWEIGH A particle filter's particles moved and weighed on a frame.
%   [S, W, F, OFFSET, IMAGE] = SWARMWEIGH(FRAME, S, NOISE, MOTION, WEIGHING,
%   SHARE, POINTS, CONTRAST, PARTS) moves the particles S by the normal
%   draws NOISE, reduces the part of FRAME their regions reach to a view
%   (IMAGE, its factor F and its OFFSET), and weighs each particle W by
%   the contrast of its regions on it: the colour tracker's motion and
%   weighing in one call, with the same bits as the same steps in Octave
%   (the tracker's step calls it; see docs/modules.md).
%
%   Arguments:
%     FRAME     n x m x 3 uint8 or double image (values 0 to 255), n, m >= 1.
%     S         7 x N states (N >= 1), one a column: x, y (centre,
%               full-frame pixels from 1), vx, vy (velocity), a, b (the
%               rectangle's half-sides, a along the angle), angle (radians).
%     NOISE     7 x N normal draws, row k for the state's row k.
%     MOTION    [lost unit PositionNoise VelocityNoise ScaleNoise AngleNoise
%               TrackAngle LostCoast], 8 finite values: the frames the
%               target is lost for, its mean half-side (the noise's unit)
%               and the tracker's options of those names (TrackAngle
%               nonzero for on).
%     WEIGHING  [Surround MaxPixels EvidenceShare Lambda a b], 6 finite
%               values: the tracker's options of those names and the
%               estimate's half-sides a and b.
%     SHARE     vector of B^3 values (B from 1 to 256): the target's share
%               of each colour cell, as REGIONMEANS takes it.
%     POINTS    2 x P finite points (u, v) of a particle's regions in the
%               frame of its rectangle (half-sides 1), P >= 1.
%     CONTRAST  1 x P weights of the points that give a contrast.
%     PARTS     2 x P weights of the points that give each region's mean.
%   All but FRAME full real double.
%
%   The motion: with spread = min(unit PositionNoise (1 + lost),
%   max(unit PositionNoise, unit)), the centres move by their velocity
%   plus spread times NOISE rows 1 and 2. While lost > 0 the velocities
%   then keep LostCoast of themselves; otherwise they gain unit
%   VelocityNoise times rows 3 and 4, a and b are multiplied by
%   exp(ScaleNoise) times rows 5 and 6 and, with TrackAngle, the angle
%   gains AngleNoise times row 7.
%   The view: the moved particles' upright boxes Surround times larger
%   bound it; it holds the F x F blocks of FRAME they touch (at least one,
%   whole blocks only), each pixel a block's mean (BLOCKMEAN), F the
%   smallest whole factor at which an ellipse of half-sides a, b covers at
%   most MaxPixels pixels (at least 1, at most the frame's shorter side).
%   OFFSET = [blocks before the view across; blocks above it]: a
%   full-frame position x lies at (x + (F-1)/2)/F - OFFSET(1) on IMAGE.
%   The weights: a particle's contrast is REGIONMEANS of its points with
%   CONTRAST on IMAGE; a particle whose regions reach past the view's
%   edge (its box times the points' largest |u| or |v|) instead takes the
%   difference of the two means of PARTS, each over its points on IMAGE,
%   and is weighed only if each part has at least EvidenceShare of its
%   weight on IMAGE (unless none is). W = exp(-Lambda (1 - contrast)),
%   0 for those not weighed, divided by its sum (a 1 x N row).
%
%   Results: S (7 x N), W (1 x N), F, OFFSET (2 x 1) and IMAGE (R x C x 3
%   double), all computed whatever number is asked for.
%
%   Every operation is one IEEE double operation in a fixed order (see
%   weighing/swarm_weights.h), so the results are the same bits as the
%   tracker's steps written out in Octave, on every machine.
%
%   Messages (the first failed check, in argument order), with their
%   identifiers colourpf:swarmweigh:<name>:
%     inputCount      Usage: [S, w, f, offset, image] = swarmweigh(frame,
%                     S, noise, motion, weighing, share, points, contrast,
%                     parts);
%     frameType       First input must be a full real double or uint8 array
%     frameShape      First input must be an n x m x 3 array, n and m at
%                     least 1
%     statesShape     Second input must be a 7 x N array of states, N at
%                     least 1
%     noiseShape      Third input must be a 7 x N array with the Second
%                     input's N columns
%     motionValues    Fourth input must be a vector of 8 finite values (see
%                     help swarmweigh)
%     weighingValues  Fifth input must be a vector of 6 finite values (see
%                     help swarmweigh)
%     shareShape      Sixth input must be a vector of B^3 values, B a whole
%                     number from 1 to 256
%     pointsShape     Seventh input must be a 2 x P array of finite values,
%                     P at least 1
%     contrastShape   Eighth input must be a 1 x P array with the Seventh
%                     input's P columns
%     partsShape      Ninth input must be a 2 x P array with the Seventh
%                     input's P columns
%     statesCount     The states' scratch would have more than 2147483647
%                     values
%   and, for each double argument, <what>Type, <what>Elements and
%   <what>Size as in REGIONMEANS (what: states, noise, motion, weighing,
%   share, points, contrast, parts).
%
%   Example: 100 particles about (60, 40) on a frame, 8 bins a channel,
%   64 points inside a particle's rectangle and 64 on a ring 1.5 times it:
%     frame = uint8(255 * rand(120, 160, 3));
%     S = [60 + randn(2, 100); zeros(2, 100); 10 * ones(2, 100); zeros(1, 100)];
%     [u, v] = meshgrid((-7:2:7) / 8);
%     points = [u(:)', 1.5 * u(:)'; v(:)', 1.5 * v(:)'];
%     parts = blkdiag(ones(1, 64) / 64, ones(1, 64) / 64);
%     [S, w, f, offset, image] = swarmweigh(frame, S, randn(7, 100), ...
%       [0 10 0.1 0.05 0.03 0.05 1 0.8], [sqrt(2) 1500 0.5 30 10 10], ...
%       rand(512, 1), points, parts(1, :) - parts(2, :), parts);
%
%   Threads: a large reduction or weighing shares its work among threads
%   of the process as BLOCKMEAN and REGIONMEANS do (COLOURPF_THREADS),
%   with the same bits.
%
%   See also BLOCKMEAN, REGIONMEANS, COLOURTRACK.

%!test
%! % Unmoved particles (no noise) on a grey frame, each weighed the same.
%! S = [20 30; 15 15; 0 0; 0 0; 4 4; 3 3; 0 0];
%! [S2, w, f, offset, image] = swarmweigh(uint8(100 * ones(40, 50, 3)), S, zeros(7, 2), ...
%!   [0 3.5 0.1 0.05 0.03 0.05 1 0.8], [1.5 1500 0.5 30 4 3], ones(8, 1), [0 1; 0 0], [0.5 -0.5], eye(2));
%! assert(S2, S);
%! assert(w, [0.5 0.5]);
%! assert([f; offset], [1; 13; 9]);
%! assert(size(image), [11 23 3]);
%!error <Usage: \[S, w, f, offset, image\] = swarmweigh> swarmweigh(1)
%!error <Second input must be a 7 x N array of states, N at least 1> swarmweigh(zeros(4, 4, 3), zeros(6, 1), zeros(7, 1), zeros(1, 8), zeros(1, 6), 1, [0; 0], 1, [1; 1])
