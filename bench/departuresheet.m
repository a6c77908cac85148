function [depart, scores] = departuresheet(folder, file, seed, varargin)
%DEPARTURESHEET Where a track departs from the ground truth, on a contact sheet.
%   DEPART = DEPARTURESHEET(FOLDER, FILE, SEED) tracks the benchmark folder
%   FOLDER with COLOURTRACK ('Seed', SEED) and returns DEPART, the first
%   frame from which the centre error stays above 20 pixels for 5 frames
%   (0 when the track never departs), and writes FILE, a contact sheet of
%   eight frames: from 3 before DEPART to 12 after it (evenly over the
%   clip when it never departs).
%   DEPARTURESHEET(..., NAME, VALUE, ...) passes parameters on to
%   COLOURTRACK. [DEPART, SCORES] = DEPARTURESHEET(...) also returns the
%   track's TRACKSCORES.
%
%   Example:
%     departuresheet('/tmp/clips/walker', 'build/walker_departs.png', 0)
%
%   See also CONTACTSHEET, COLOURTRACK, TRACKSCORES.

seq = opensequence(folder);
[track, info] = colourtrack(seq, 'Seed', seed, 'Progress', 'off', varargin{:});
scores = trackscores(track, seq.truth);
far = scores.error > 20;
run = 5;
depart = 0;
for k = 1:numel(far) - run + 1
  if all(far(k:k + run - 1))
    depart = k;
    break;
  end
end
if depart > 0
  frames = unique(round(linspace(max(depart - 3, 1), min(depart + 12, seq.count), 8)));
else
  frames = unique(round(linspace(1, seq.count, 8)));
end
shrink = max(1, floor(seq.size(2) / 320));
contactsheet(file, seq, info, 'Frames', frames, 'Columns', 4, 'Shrink', shrink);
end
