function [reach, turn] = boxreach(shapes, turn)
% The half-extents along x and y of rectangles with half-sides a (along
% the angle) and b, one column [a; b; angle] each: the half-width and
% half-height of their upright boxes. TURN = [|cos|; |sin|] of the
% angles, returned for a later call on the same angles (shapes scaled,
% say), which then takes it instead of computing it again.
if nargin < 2
  turn = abs([cos(shapes(3, :)); sin(shapes(3, :))]);
end
c = turn(1, :);
s = turn(2, :);
reach = [shapes(1, :) .* c + shapes(2, :) .* s; shapes(1, :) .* s + shapes(2, :) .* c];
end
