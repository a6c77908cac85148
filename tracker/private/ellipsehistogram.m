function H = ellipsehistogram(image, centres, shapes, edges)
% The colour histograms of the ellipses inscribed in the rectangles of
% CENTRES and SHAPES (on the image's grid). TINTOVAL scans the box of
% half-sides a by b whatever the angle, so each ellipse is handed over
% with the axis nearer x as a, which keeps most of it in that box.
quarters = round(shapes(3, :) / (pi / 2));
shapes(3, :) = shapes(3, :) - quarters * (pi / 2);
odd = mod(quarters, 2) ~= 0;
shapes(1:2, odd) = shapes([2 1], odd);
H = tintoval(image, centres, shapes, 0, edges, edges, edges);
end
