function img = framedouble(img)
% A frame as doubles from 0 to 255 with three channels: 16-bit values are
% scaled down, a logical (black and white) frame becomes 0 and 255, other
% integers and doubles are taken as they are, and a grey frame is
% repeated into all three channels.
if isa(img, 'uint16')
  img = double(img) / 257;
elseif islogical(img)
  img = 255 * double(img);
else
  img = double(img);
end
if size(img, 3) == 1
  img = repmat(img, [1 1 3]);
end
end
