function scores = trackscores(track, truth)
%TRACKSCORES Centre error, overlap and the two benchmark scores of a track.
%   SCORES = TRACKSCORES(TRACK, TRUTH) compares the boxes of TRACK with
%   those of TRUTH, both K x 4 rows [x y w h] (1-based, top-left corner).
%   Only the first min(K1, K2) frames count, and frames whose truth holds a
%   NaN or has no area (zero or negative width or height) have neither
%   error nor overlap and do not count in the scores.
%
%   SCORES is a struct:
%     error      K x 1 distance between the box centres, pixels; the
%                centre of a box is (x + (w - 1)/2, y + (h - 1)/2)
%     overlap    K x 1 area of intersection over area of union (IoU)
%     precision  share of the frames whose centre error is at most 20
%                pixels (precision at 20 px)
%     success    mean, over the thresholds 0, 0.05, ..., 1, of the share
%                of the frames whose overlap is greater than the threshold
%     frames     number of frames that count
%
%   Example:
%     seq = makesequence(60);
%     scores = trackscores(colourtrack(seq), seq.truth);
%     fprintf('%.3f %.3f\n', scores.precision, scores.success);
%
%   See also COLOURTRACK, READTRUTH.

K = min(size(track, 1), size(truth, 1));
track = double(track(1:K, :));
truth = double(truth(1:K, :));
d = boxcentre(track) - boxcentre(truth);
scores.error = sqrt(d(:, 1) .^ 2 + d(:, 2) .^ 2);

across = max(0, min(track(:, 1) + track(:, 3), truth(:, 1) + truth(:, 3)) - max(track(:, 1), truth(:, 1)));
down = max(0, min(track(:, 2) + track(:, 4), truth(:, 2) + truth(:, 4)) - max(track(:, 2), truth(:, 2)));
common = across .* down;
joined = max(track(:, 3), 0) .* max(track(:, 4), 0) + truth(:, 3) .* truth(:, 4) - common;
scores.overlap = common ./ joined;
scores.overlap(joined <= 0) = 0;

known = isbox(truth);
scores.error(~known) = NaN;
scores.overlap(~known) = NaN;
scores.frames = sum(known);
if scores.frames == 0
  scores.precision = NaN;
  scores.success = NaN;
  return;
end
scores.precision = mean(scores.error(known) <= 20);
thresholds = (0:20) / 20;
above = repmat(scores.overlap(known), 1, numel(thresholds)) > repmat(thresholds, scores.frames, 1);
scores.success = mean(mean(above, 1));
end

%!test
%! truth = [10 10 20 20; 10 10 20 20; NaN NaN NaN NaN];
%! s = trackscores([10 10 20 20; 40 10 20 20; 0 0 1 1], truth);
%! assert(s.error(1:2), [0; 30]);
%! assert(s.overlap(1:2), [1; 0]);
%! assert([s.frames s.precision], [2 0.5]);
%! assert(s.success, 10 / 21, eps);  % overlap 1 beats 20 of the 21 thresholds
