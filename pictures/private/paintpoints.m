function img = paintpoints(img, x, y, colour)
% Sets the pixels at columns x and rows y (rounded; those outside the
% image are left out) to colour, a row of three values.
[rows, cols, ~] = size(img);
x = round(x(:));
y = round(y(:));
inside = x >= 1 & x <= cols & y >= 1 & y <= rows;
at = y(inside) + rows * (x(inside) - 1);
for c = 1:3
  img(at + (c - 1) * rows * cols) = colour(c);
end
end
