function points = regionpoints(surround)
% Sample points of a particle's regions in the frame of its rectangle
% (half-sides 1), made ready for REGIONVALUES: .inside on a grid within its
% inscribed ellipse; .ring on a grid over the rectangle SURROUND times
% larger, outside the rectangle; .corners on a finer grid over the
% rectangle outside the ellipse. The ring compares the box, so that a
% rectangular target is judged by its box and a round one by its
% ellipse; the corners tell the two apart (see TARGETBOX).
g = (-7:2:7) / 8;
[u, v] = meshgrid(g, g);
keep = u .^ 2 + v .^ 2 < 1;
inside = [u(keep)'; v(keep)'];
g = surround * (-11:2:11) / 12;
[u, v] = meshgrid(g, g);
keep = abs(u) > 1 | abs(v) > 1;
ring = [u(keep)'; v(keep)'];
g = (-15:2:15) / 16;
[u, v] = meshgrid(g, g);
keep = u .^ 2 + v .^ 2 >= 1;
points.corners = placement([u(keep)'; v(keep)']);
points.regions = placement([inside ring]);
% Rows that average the values of the inside and of the ring.
points.inside = [ones(1, size(inside, 2)) / size(inside, 2), zeros(1, size(ring, 2))];
points.ring = [zeros(1, size(inside, 2)), ones(1, size(ring, 2)) / size(ring, 2)];
end

function p = placement(uv)
% The matrix that turns [a cos; b sin; a sin; b cos; cx; cy] of a
% particle into the x (top half) and y (bottom half) of the points uv,
% x = cx + u a cos - v b sin and y = cy + u a sin + v b cos.
n = size(uv, 2);
u = uv(1, :)';
v = uv(2, :)';
p = [u, -v, zeros(n, 2), ones(n, 1), zeros(n, 1); zeros(n, 2), u, v, zeros(n, 1), ones(n, 1)];
end
