function d = lookalikes(img, halfaxes, centre, reach, share, bins, maxpixels, search, surround)
% The colours of the look-alikes about a target: the pixels of the search
% area (the box of SEARCH times the estimate's half-extents REACH about
% CENTRE, full-frame pixels) outside the target's ring (SURROUND times
% REACH) whose colour the model's SHARE calls target rather than
% background (above 1/2), counted per colour cell on the frame reduced as
% the views are (REDUCEDVIEW with HALFAXES and MAXPIXELS) and divided by
% the pixels of the target's ellipse: a look-alike as large as the target
% and of its colours weighs as much as the target (see COLOURMODEL).
view = reducedview(img, halfaxes, centre, search * reach, maxpixels);
[rows, cols, ~] = size(view.image);
[~, cells] = colourbins(bins, view.image);
c = toview(view, centre);
r = surround * reach / view.f;
[x, y] = meshgrid(1:cols, 1:rows);
outside = abs(x - c(1)) > r(1) | abs(y - c(2)) > r(2);
% Cell 0 (a value without a bin) is no colour.
share = [0; share(:)];
pick = outside & reshape(share(cells + 1), rows, cols) > 0.5;
d = accumarray(cells(pick), 1, [numel(share) - 1, 1]) / max(pi * prod(halfaxes) / view.f ^ 2, 1);
end
