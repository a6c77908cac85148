function reach = boxreach(shapes)
% The half-extents along x and y of rectangles with half-sides a (along
% the angle) and b, one column [a; b; angle] each: the half-width and
% half-height of their upright boxes.
c = abs(cos(shapes(3, :)));
s = abs(sin(shapes(3, :)));
reach = [shapes(1, :) .* c + shapes(2, :) .* s; shapes(1, :) .* s + shapes(2, :) .* c];
end
