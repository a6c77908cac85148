function img = paintellipse(img, centre, halfaxes, angle, colour, thickness)
% Draws the outline of the ellipse with centre [x y], half-axes [a b] and
% angle (a along (cos angle, sin angle)), thickness pixels wide.
steps = max(16, ceil(8 * max(halfaxes)));
t = (0:steps - 1) * (2 * pi / steps);
c = cos(angle);
s = sin(angle);
for ring = 0:thickness - 1
  a = halfaxes(1) + ring - (thickness - 1) / 2;
  b = halfaxes(2) + ring - (thickness - 1) / 2;
  x = centre(1) + a * cos(t) * c - b * sin(t) * s;
  y = centre(2) + a * cos(t) * s + b * sin(t) * c;
  img = paintpoints(img, x, y, colour);
end
end
