function contrast = regionevidence(image, share, centres, shapes, points, turn)
% The contrast of each rectangle (see REGIONPOINTS): the mean of SHARE on
% IMAGE at the points inside its ellipse less that at the points of its
% ring, each mean over its points with evidence only, so that a point off
% the image is neither target nor background (a region with no point on
% the image reads 0). Rectangles whose points all lie on the image read
% the one row POINTS.contrast (REGIONMEANS); only those reaching past an
% edge ask for the evidence of the two regions (POINTS.parts), which costs
% a second output and a second row. TURN is that of BOXREACH for the
% shapes' angles.
contrast = regionmeans(image, share, centres, shapes, points.regions, points.contrast);
[rows, cols, ~] = size(image);
reach = boxreach(shapes, turn) * points.extent;
edge = any(centres - reach < 0.5 | centres + reach > [cols; rows] + 0.5, 1);
if any(edge)
  [means, evidence] = regionmeans(image, share, centres(:, edge), shapes(:, edge), points.regions, points.parts);
  means = means ./ max(evidence, realmin);
  contrast(edge) = means(1, :) - means(2, :);
end
end
