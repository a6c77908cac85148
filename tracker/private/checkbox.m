function box = checkbox(box, framesize)
% The initial box as a 1 x 4 double row [x y w h], refused with a message
% when it is not four finite numbers, has no area, or has its centre
% outside frames of framesize = [rows cols].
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
end

function text = boxtext(box)
text = sprintf('%g %g %g %g', box);
end
