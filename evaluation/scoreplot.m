function picture = scoreplot(file, scores)
%SCOREPLOT Write a PNG plot of centre error and overlap over the frames.
%   SCOREPLOT(FILE, SCORES) writes FILE, a plot of SCORES.error (top, in
%   pixels, with the 20-pixel line of the precision score) and
%   SCORES.overlap (bottom) over the frames, titled with the precision and
%   success scores; SCORES comes from TRACKSCORES. The plot is drawn
%   straight into an image, so it needs no graphics toolkit or display.
%   PICTURE = SCOREPLOT(...) also returns the picture (uint8).
%
%   Example:
%     scoreplot('scores.png', trackscores(track, seq.truth));
%
%   See also TRACKSCORES, CONTACTSHEET, RUNTRACKER.

K = numel(scores.error);
width = 720;
height = 400;
left = 50;
right = width - 20;
picture = 255 * ones(height, width, 3);

worst = max([scores.error; 0]);
top_error = max(40, 10 * ceil(worst / 10));
picture = panel(picture, scores.error, [0 top_error], nice_step(top_error / 4), 20, [40 30 right 175], K);
picture = painttext(picture, left, 10, sprintf('CENTRE ERROR (PX)   PRECISION AT 20 PX %.3f', scores.precision), [0 0 0], 1);
picture = panel(picture, scores.overlap, [0 1], 0.25, [], [40 225 right 370], K);
picture = painttext(picture, left, 205, sprintf('OVERLAP (IOU)   SUCCESS %.3f', scores.success), [0 0 0], 1);
picture = painttext(picture, floor((left + right) / 2) - 15, height - 12, 'FRAME', [0 0 0], 1);
picture = uint8(picture);
writeresult(file, 'png', picture);
end

function picture = panel(picture, values, range, ystep, mark, area, K)
% One panel in area = [x0 y0 x1 y1]: grid, ticks, an optional dashed line
% at the value mark, and the curve of values over frames 1 to K.
x0 = area(1) + 10;
x1 = area(3);
y0 = area(2);
y1 = area(4);
xof = @(k) x0 + (k - 1) * (x1 - x0) / max(K - 1, 1);
yof = @(v) y1 - (v - range(1)) * (y1 - y0) / (range(2) - range(1));
grey = [225 225 225];
for v = range(1):ystep:range(2)
  picture = paintline(picture, [x0 x1], [1 1] * round(yof(v)), grey);
  picture = painttext(picture, area(1) - 35, round(yof(v)) - 3, tick_text(v), [0 0 0], 1);
end
xstep = nice_step(K / 6);
for k = [1, xstep:xstep:K]
  picture = paintline(picture, [1 1] * round(xof(k)), [y1 y1 + 4], [0 0 0]);
  picture = painttext(picture, round(xof(k)) - 3 * numel(sprintf('%d', k)), y1 + 7, sprintf('%d', k), [0 0 0], 1);
end
if ~isempty(mark)
  dashes = x0:12:x1 - 6;
  for d = dashes
    picture = paintline(picture, [d d + 6], [1 1] * round(yof(mark)), [200 40 40]);
  end
end
picture = paintline(picture, [x0 x0 x1], [y0 y1 y1], [0 0 0]);
picture = paintline(picture, xof(1:K), yof(values(:)'), [30 80 200]);
end

function step = nice_step(raw)
% The smallest of 1, 2, 5, 10, 20, 50, ... that is at least raw.
step = 10 ^ floor(log10(max(raw, 1)));
for factor = [1 2 5 10]
  if factor * step >= raw
    step = factor * step;
    return;
  end
end
end

function text = tick_text(v)
if v == round(v)
  text = sprintf('%d', v);
else
  text = sprintf('%.2f', v);
end
end
