function [reach, contrast, inside, fill, upright] = targetbox(image, share, centre, shape, points, f)
% The half-extents of the estimate's upright box, on the frame's grid (f
% times the view's): that of its rectangle where the rectangle's corners
% (outside the inscribed ellipse) hold as much target as its inside, that
% of the ellipse where they hold no more than the ring around it, and in
% between in proportion; upright, the two are the same. Also the
% estimate's contrast (inside less ring, as each particle's) and the mean
% target likelihood inside its ellipse, on the view's IMAGE with the
% model's SHARE (see REGIONMEANS), FILL, how far the target fills the
% rectangle's corners (1) rather than only its ellipse (0), and UPRIGHT,
% the half-extents of the rectangle's upright box on the view's grid
% (BOXREACH of SHAPE).
[means, evidence] = regionmeans(image, share, centre, shape, points.estimate, points.means);
% Each region's mean over its points on the image (see REGIONEVIDENCE).
means = means ./ max(evidence, realmin);
inside = means(1);
contrast = means(1) - means(2);
fill = min(max((means(3) - means(2)) / max(contrast, eps), 0), 1);
a = shape(1);
b = shape(2);
c = cos(shape(3));
s = sin(shape(3));
turn = abs([c; s]);
upright = a * turn + b * turn([2; 1]);
a2 = a ^ 2;
b2 = b ^ 2;
c2 = c ^ 2;
s2 = s ^ 2;
ellipse = sqrt([a2 * c2 + b2 * s2; a2 * s2 + b2 * c2]);
reach = f * (fill * upright + (1 - fill) * ellipse);
end
