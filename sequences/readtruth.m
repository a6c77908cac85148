function boxes = readtruth(file)
%READTRUTH Read a ground-truth file of boxes, one x y w h line per frame.
%   BOXES = READTRUTH(FILE) returns a K x 4 array, one row [x y w h] per
%   line of FILE (the groundtruth_rect.txt of the tracking benchmarks):
%   1-based, top-left corner, width and height. The four numbers of a line
%   are separated by commas, tabs or spaces. NaN marks a frame without a
%   box, and so does a box of zero or negative width or height (see
%   TRACKSCORES). A UTF-8 byte-order mark at the start is skipped. Empty lines at the end are ignored; any other line that is not
%   four numbers is refused with a message naming the file and the line.
%
%   Example:
%     boxes = readtruth('Basketball/groundtruth_rect.txt');
%
%   See also OPENSEQUENCE, TRACKSCORES.

if ~ischar(file) || exist(file, 'file') ~= 2
  error('colourpf:truth', 'No ground-truth file %s', char(file));
end
fid = fopen(file, 'r');
if fid < 0
  error('colourpf:truth', 'Cannot open the ground-truth file %s', file);
end
text = fread(fid, Inf, '*char')';
fclose(fid);
% A byte-order mark, as some editors write, is no part of the first line:
% its UTF-8 bytes, or the one character where the text comes decoded.
if strncmp(text, char([239 187 191]), 3)
  text = text(4:end);
elseif ~isempty(text) && double(text(1)) == 65279
  text = text(2:end);
end
lines = regexp(text, '\r?\n|\r', 'split');
while ~isempty(lines) && isempty(strtrim(lines{end}))
  lines(end) = [];
end
if isempty(lines)
  error('colourpf:truth', 'The ground-truth file %s holds no boxes', file);
end

number = '^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$|^[+-]?[Nn]a[Nn]$';
boxes = zeros(numel(lines), 4);
for k = 1:numel(lines)
  fields = regexp(strtrim(lines{k}), '\s*[,\t ]\s*', 'split');
  if numel(fields) ~= 4 || any(cellfun(@isempty, regexp(fields, number, 'once')))
    error('colourpf:truth', 'The ground-truth file %s, line %d, is not four numbers x y w h: ''%s''', ...
          file, k, strtrim(lines{k}));
  end
  boxes(k, :) = str2double(fields);
end
end
