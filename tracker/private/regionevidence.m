function [contrast, weighed] = regionevidence(image, share, centres, shapes, points, least)
% The contrast of each rectangle (see REGIONPOINTS): the mean of SHARE on
% IMAGE at the points inside its ellipse less that at the points of its
% ring, each mean over its points with evidence only, so that a point off
% the image is neither target nor background (a region with no point on
% the image reads 0). Rectangles whose points all lie on the image read
% the one row POINTS.contrast (REGIONMEANS); only those reaching past an
% edge ask for the evidence of the two regions (POINTS.parts), which costs
% a second output and a second row. WEIGHED tells the rectangles whose
% two regions each have at least the share LEAST of their points on the
% image: one mostly off the image is judged by the few points it has left
% (the bottom of a ball at the frame's edge and the table under it), which
% may hold more target than a whole region on the target.
contrast = regionmeans(image, share, centres, shapes, points.regions, points.contrast);
weighed = true(size(contrast));
[rows, cols, ~] = size(image);
reach = boxreach(shapes) * max(abs(points.regions(:)));
edge = any(centres - reach < 0.5 | centres + reach > [cols; rows] + 0.5, 1);
if any(edge)
  [means, evidence] = regionmeans(image, share, centres(:, edge), shapes(:, edge), points.regions, points.parts);
  weighed(edge) = all(evidence >= least, 1);
  means = means ./ max(evidence, realmin);
  contrast(edge) = means(1, :) - means(2, :);
end
end
