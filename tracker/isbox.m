function known = isbox(boxes)
%ISBOX Which rows of a track are boxes: KNOWN = ISBOX(BOXES).
% Which rows [x y w h] of boxes are real boxes: no NaN, a positive width
% and height. The others mark frames without a box.
%
% See also BOXCENTRE, TRACKSCORES, CONTACTSHEET.
known = ~any(isnan(boxes), 2) & boxes(:, 3) > 0 & boxes(:, 4) > 0;
end
