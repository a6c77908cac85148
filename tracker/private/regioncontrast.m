function contrast = regioncontrast(bp, centres, shapes, points)
% Each particle's contrast on the back-projection: the mean target
% likelihood inside its ellipse less the mean in the ring around its box
% (POINTS from REGIONPOINTS). A region that fits the target has a
% contrast near 1; one too small finds target in its ring, one too large
% or off the target finds surroundings inside.
contrast = points.contrast * regionvalues(bp, centres, shapes, points.regions);
end
