function img = paintline(img, x, y, colour)
%PAINTLINE Draw a polyline into an image: IMG = PAINTLINE(IMG, X, Y, COLOUR).
% Draws the polyline through the points (x(k), y(k)), one pixel wide;
% segments with a NaN end are left out.
%
% See also PAINTTEXT, SCOREPLOT.
for k = 1:numel(x) - 1
  if any(isnan([x(k) x(k + 1) y(k) y(k + 1)]))
    continue;
  end
  n = 1 + ceil(max(abs(x(k + 1) - x(k)), abs(y(k + 1) - y(k))));
  t = (0:n) / n;
  img = paintpoints(img, x(k) + t * (x(k + 1) - x(k)), y(k) + t * (y(k + 1) - y(k)), colour);
end
end
