function img = frameimage(img)
%FRAMEIMAGE A frame as the tracker takes it: IMG = FRAMEIMAGE(IMG).
% A frame as the tracker takes it, values 0 to 255 in three channels:
% 8-bit frames stay uint8 (BLOCKMEAN reads their bytes, a quarter of a
% double's), 16-bit values are scaled down to doubles, a logical (black
% and white) frame becomes 0 and 255, other numbers become doubles as
% they are, a grey frame is repeated into all three channels, and a frame
% of four channels (the cyan, magenta, yellow and black of a CMYK JPEG or
% TIFF, as IMREAD gives them) becomes red, green and blue.
%
% See also CHECKSEQUENCE, OPENSEQUENCE.
if size(img, 3) == 3 && isa(img, 'uint8')
  return;  % the readers' frames, as they are
end
if isa(img, 'uint16')
  img = double(img) / 257;
elseif islogical(img)
  img = 255 * double(img);
elseif ~isa(img, 'uint8')
  img = double(img);
end
if size(img, 3) == 1
  img = repmat(img, [1 1 3]);
elseif size(img, 3) == 4
  % Each of red, green and blue is what its ink and the black leave of
  % white; bytes stay bytes.
  white = 255 - double(img);
  rgb = white(:, :, 1:3) .* (white(:, :, 4) / 255);
  if isa(img, 'uint8')
    img = uint8(rgb);
  else
    img = rgb;
  end
end
end
