function contrast = regioncontrast(bp, centres, shapes, points)
% Each particle's contrast on the back-projection: the mean target
% likelihood at the points inside its ellipse less the mean at the points
% of the ring around its box (POINTS from REGIONPOINTS, placed by
% REGIONMEANS). A region that fits the target has a contrast near 1; one
% too small finds target in its ring, one too large or off the target
% finds surroundings inside.
contrast = regionmeans(bp, centres, shapes, points.inside) - regionmeans(bp, centres, shapes, points.ring);
end
