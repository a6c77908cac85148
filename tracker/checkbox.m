function box = checkbox(box, framesize)
%CHECKBOX The tracker's initial box, checked: BOX = CHECKBOX(BOX, [ROWS COLS]).
% The initial box as a 1 x 4 double row [x y w h], refused with a message
% when it is not four finite numbers, has no area, has its centre outside
% frames of framesize = [rows cols], or is so small that its ellipse (the
% target's first model) holds no pixel centre.
%
% See also COLOURTRACK, OPENSEQUENCE, BOXCENTRE.
if ischar(box)
  text = box;
  box = str2double(regexp(strtrim(text), '[,;\s]+', 'split'));
  if numel(box) ~= 4 || any(isnan(box))
    error('colourpf:box', 'The box must be four numbers x y w h, not ''%s''', text);
  end
end
if ~isnumeric(box) || numel(box) ~= 4 || ~isreal(box) || ~all(isfinite(double(box(:))))
  error('colourpf:box', 'The box must be four finite numbers x y w h');
end
box = double(box(:)');
if box(3) <= 0 || box(4) <= 0
  error('colourpf:box', 'The box %s must have a positive width and height', boxtext(box));
end
c = boxcentre(box);
if c(1) < 1 || c(2) < 1 || c(1) > framesize(2) || c(2) > framesize(1)
  error('colourpf:box', 'The box %s lies outside the %d x %d frames (its centre must be inside)', ...
        boxtext(box), framesize(2), framesize(1));
end
% The pixel centre nearest the box's centre is the one deepest inside its
% ellipse, whose half-axes are half the width and height.
nearest = (round(c) - c) ./ (box(3:4) / 2);
if sum(nearest .^ 2) >= 1
  error('colourpf:box', 'The box %s covers no pixel centre: its ellipse must hold at least one pixel', ...
        boxtext(box));
end
end

function text = boxtext(box)
text = sprintf('%g %g %g %g', box);
end
