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
reach = boxreach(shapes);
% The test of the edges row by row (cheaper in Octave than on both rows).
wide = reach(1, :) * points.extent;
high = reach(2, :) * points.extent;
x = centres(1, :);
y = centres(2, :);
[rows, cols, ~] = size(image);
edge = x - wide < 0.5 | y - high < 0.5 | x + wide > cols + 0.5 | y + high > rows + 0.5;
if any(edge)
  [means, evidence] = regionmeans(image, share, centres(:, edge), shapes(:, edge), points.regions, points.parts);
  weighed(edge) = all(evidence >= least, 1);
  means = means ./ max(evidence, realmin);
  contrast(edge) = means(1, :) - means(2, :);
end
end
