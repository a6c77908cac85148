function c = boxcentre(box)
%BOXCENTRE The centres of boxes [x y w h]: C = BOXCENTRE(BOXES).
% The centres of K x 4 boxes [x y w h] (1-based, top-left corner) as K x 2
% rows [cx cy]: a box of width w covers the pixels x to x + w - 1, so its
% centre is x + (w - 1) / 2, and likewise down.
%
% See also ISBOX, TRACKSCORES.
c = box(:, 1:2) + (box(:, 3:4) - 1) / 2;
end
