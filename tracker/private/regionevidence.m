function means = regionevidence(image, share, centres, shapes, points, weights)
% REGIONMEANS of SHARE on IMAGE with each region's mean taken over its
% points with evidence only: a point off the image is neither target nor
% background. WEIGHTS (M x P) average the points of one region each (rows
% of nonnegative weights summing to 1); a region with no point on the
% image reads 0.
[means, evidence] = regionmeans(image, share, centres, shapes, points, weights);
means = means ./ max(evidence, realmin);
end
