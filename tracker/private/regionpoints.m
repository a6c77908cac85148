function points = regionpoints(surround)
% Sample points of a particle's regions in the frame of its rectangle
% (half-sides 1), as REGIONMEANS takes them: .regions holds the points
% inside its inscribed ellipse and then those of the ring between the
% rectangle and the one SURROUND times larger (each on a grid), and
% the row .contrast gives the mean of the first less the mean of the
% second; the rows of .parts average the two, each over its own points
% (see REGIONEVIDENCE), and .extent is the farthest any point lies from
% the centre along u or v. .estimate holds the same and then the
% corners of the rectangle outside the ellipse (a finer grid), and the
% rows of .means average the inside, the ring and the corners. The ring
% compares the box, so that a rectangular target is judged by its box
% and a round one by its ellipse; the corners tell the two apart (see
% TARGETBOX).
g = (-7:2:7) / 8;
[u, v] = meshgrid(g, g);
keep = u .^ 2 + v .^ 2 < 1;
inside = [u(keep)'; v(keep)'];
g = surround * (-11:2:11) / 12;
[u, v] = meshgrid(g, g);
keep = abs(u) > 1 | abs(v) > 1;
ring = [u(keep)'; v(keep)'];
g = (-11:2:11) / 12;
[u, v] = meshgrid(g, g);
keep = u .^ 2 + v .^ 2 >= 1;
corners = [u(keep)'; v(keep)'];
n = [size(inside, 2), size(ring, 2), size(corners, 2)];
points.regions = [inside ring];
points.extent = max(abs(points.regions(:)));
points.contrast = [ones(1, n(1)) / n(1), -ones(1, n(2)) / n(2)];
points.parts = blkdiag(ones(1, n(1)) / n(1), ones(1, n(2)) / n(2));
points.estimate = [inside ring corners];
points.means = blkdiag(ones(1, n(1)) / n(1), ones(1, n(2)) / n(2), ones(1, n(3)) / n(3));
end
