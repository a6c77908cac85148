function img = readframe(file, expected)
% The frame file by IMREAD as FRAMEIMAGE gives it (a palette image in
% its colours), refused by name when unreadable or not of size expected.
try
  [img, map] = imread(file);
catch err
  error('colourpf:frame', 'The frame %s cannot be read: %s', file, first_line(err.message, 'imread gave no reason'));
end
if ~isempty(map)
  img = 255 * ind2rgb(img, map);
end
img = frameimage(img);
if ~isequal([size(img, 1) size(img, 2)], expected)
  error('colourpf:frame', 'The frame %s is %d x %d, unlike the first frame (%d x %d)', ...
        file, size(img, 2), size(img, 1), expected(2), expected(1));
end
end
