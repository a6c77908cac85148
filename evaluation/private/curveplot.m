function picture = curveplot(file, x, curves, labels, texts, legend_corner)
% Writes file, a PNG plot of the rows of curves (values 0 to 1) over x, one
% colour each, with a legend of labels in legend_corner ('left' or
% 'right', at the bottom). texts = {title, x axis label, x tick step,
% what the legend's values are}.
% Drawn straight into an image, like SCOREPLOT: no graphics toolkit.
width = 640;
height = 440;
x0 = 60;
x1 = width - 25;
y0 = 45;
y1 = height - 55;
picture = 255 * ones(height, width, 3);
xof = @(v) x0 + (v - x(1)) * (x1 - x0) / (x(end) - x(1));
yof = @(v) y1 - v * (y1 - y0);
grey = [225 225 225];
for v = 0:0.2:1
  picture = paintline(picture, [x0 x1], [1 1] * round(yof(v)), grey);
  picture = painttext(picture, x0 - 30, round(yof(v)) - 3, sprintf('%.1f', v), [0 0 0], 1);
end
step = texts{3};
for v = x(1):step:x(end)
  picture = paintline(picture, [1 1] * round(xof(v)), [y0 y1], grey);
  tick = sprintf('%g', v);
  picture = painttext(picture, round(xof(v)) - 3 * numel(tick), y1 + 7, tick, [0 0 0], 1);
end
picture = paintline(picture, [x0 x0 x1], [y0 y1 y1], [0 0 0]);
picture = painttext(picture, x0, 12, texts{1}, [0 0 0], 2);
picture = painttext(picture, x1 - 6 * numel(texts{4}), 22, texts{4}, [0 0 0], 1);
picture = painttext(picture, floor((x0 + x1) / 2) - 3 * numel(texts{2}), height - 25, texts{2}, [0 0 0], 1);

colours = [30 80 200; 200 40 40; 40 150 60; 230 140 0; 140 60 170; 0 160 170; 120 120 120; 0 0 0];
longest = max(cellfun(@numel, labels));
if strcmp(legend_corner, 'left')
  left = x0 + 15;
else
  left = x1 - 15 - 30 - 6 * longest;
end
top = y1 - 15 - 14 * numel(labels);
for c = 1:size(curves, 1)
  colour = colours(mod(c - 1, size(colours, 1)) + 1, :);
  for offset = 0:1  % two pixels wide
    picture = paintline(picture, xof(x), yof(curves(c, :)) - offset, colour);
  end
  row = top + 14 * (c - 1);
  picture = paintline(picture, [left left + 20], [row row] + 3, colour);
  picture = paintline(picture, [left left + 20], [row row] + 4, colour);
  picture = painttext(picture, left + 26, row, labels{c}, [0 0 0], 1);
end
picture = uint8(picture);
writeresult(file, 'png', picture);
end
