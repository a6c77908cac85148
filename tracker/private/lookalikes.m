function d = lookalikes(view, share, centre, reach, halfaxes, surround, bins)
% The colours of the look-alikes about a target: the pixels of the VIEW
% (the part of the frame the particles searched, see REDUCEDVIEW) outside
% the target's ring (SURROUND times the half-extents REACH about CENTRE,
% on the view's grid; REACH in full-frame pixels) whose colour the
% model's SHARE calls target rather than background (above 1/2), counted
% per colour cell and divided by the pixels of the target's ellipse
% (half-axes HALFAXES, full-frame): a look-alike as large as the target
% and of its colours weighs as much as the target (see COLOURMODEL).
[rows, cols, ~] = size(view.image);
cells = pixelcells(view.image, bins);
r = surround * reach / view.f;
pick = reshape(share(cells + 1) > 0.5, rows, cols);
pick(max(ceil(centre(2) - r(2)), 1):min(floor(centre(2) + r(2)), rows), ...
     max(ceil(centre(1) - r(1)), 1):min(floor(centre(1) + r(1)), cols)) = false;
d = accumarray(cells(pick), 1, [numel(share) - 1, 1]) / max(pi * prod(halfaxes) / view.f ^ 2, 1);
end
