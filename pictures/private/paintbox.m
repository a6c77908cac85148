function img = paintbox(img, box, colour, thickness)
% Draws the outline of box [x y w h] (1-based, top-left corner),
% thickness pixels wide, inward from the box's edge.
for ring = 0:thickness - 1
  x0 = box(1) + ring;
  y0 = box(2) + ring;
  x1 = box(1) + box(3) - 1 - ring;
  y1 = box(2) + box(4) - 1 - ring;
  across = x0:x1;
  down = y0:y1;
  img = paintpoints(img, [across, across, x0 + 0 * down, x1 + 0 * down], ...
                    [y0 + 0 * across, y1 + 0 * across, down, down], colour);
end
end
