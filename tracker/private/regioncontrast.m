function [contrast, inside, ring] = regioncontrast(bp, centres, shapes, points)
% Each particle's contrast on the back-projection: the mean target
% likelihood INSIDE its ellipse less the mean in the RING around its box
% (POINTS from REGIONPOINTS). A region that fits the target has a
% contrast near 1; one too small finds target in its ring, one too large
% or off the target finds surroundings inside.
values = regionvalues(bp, centres, shapes, points.regions);
inside = points.inside * values;
ring = points.ring * values;
contrast = inside - ring;
end
