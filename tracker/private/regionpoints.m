function [inside, ring] = regionpoints(surround)
% Sample points of a particle's regions in the frame of its rectangle
% (half-sides 1): INSIDE on a grid within its inscribed ellipse, RING on a
% grid over the rectangle SURROUND times larger, outside the rectangle.
% The ring compares the box, so that a rectangular target is judged by
% its box and a round one by its ellipse; the corners of the box count in
% neither.
g = (-7:2:7) / 8;
[u, v] = meshgrid(g, g);
keep = u .^ 2 + v .^ 2 < 1;
inside = [u(keep)'; v(keep)'];
g = surround * (-11:2:11) / 12;
[u, v] = meshgrid(g, g);
keep = abs(u) > 1 | abs(v) > 1;
ring = [u(keep)'; v(keep)'];
end
