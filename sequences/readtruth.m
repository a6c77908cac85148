function boxes = readtruth(file)
%READTRUTH Read a ground-truth file of boxes, one x y w h line per frame.
%   BOXES = READTRUTH(FILE) returns a K x 4 array, one row [x y w h] per
%   line of FILE (the groundtruth_rect.txt of the tracking benchmarks):
%   1-based, top-left corner, width and height. The four numbers of a line
%   are separated by commas, tabs or spaces. NaN marks a frame without a
%   box, and so does a box of zero or negative width or height (see
%   TRACKSCORES). The text may be UTF-8 (a byte-order mark at its start is
%   skipped) or UTF-16 with its byte-order mark, as some editors save it.
%   Empty lines at the end are ignored; any other line that is not four
%   numbers is refused with a message naming the file and the line.
%
%   Example:
%     boxes = readtruth('Basketball/groundtruth_rect.txt');
%
%   See also OPENSEQUENCE, TRACKSCORES.

if ~ischar(file) || exist(file, 'file') ~= 2
  error('colourpf:truth', 'No ground-truth file %s', char(file));
end
fid = openfile(file, 'ground-truth file');
bytes = fread(fid, Inf, 'uint8=>double')';
fclose(fid);
text = truth_text(bytes);
lines = regexp(text, '\r?\n|\r', 'split');
while ~isempty(lines) && isempty(strtrim(lines{end}))
  lines(end) = [];
end
if isempty(lines)
  error('colourpf:truth', 'The ground-truth file %s holds no boxes', file);
end

number = '^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$|^[+-]?[Nn]a[Nn]$';
lines = strtrim(lines);
fields = regexp(lines, '\s*[,\t ]\s*', 'split');
four = cellfun('length', fields) == 4;
numbers = [{}, fields{four}];
good = reshape(~cellfun('isempty', regexp(numbers, number, 'once')), 4, []);
four(four) = all(good, 1);
k = find(~four, 1);
if ~isempty(k)
  error('colourpf:truth', 'The ground-truth file %s, line %d, is not four numbers x y w h: ''%s''', ...
        file, k, lines{k});
end
boxes = reshape(str2double(numbers), 4, [])';
end

function text = truth_text(bytes)
% The characters of the file's bytes: UTF-16 (little or big end first) by
% its byte-order mark, else UTF-8 with or without one. Only ASCII
% characters can be part of a box; any other character becomes '?', so
% that a line holding one is refused as it reads.
if numel(bytes) >= 2 && (isequal(bytes(1:2), [255 254]) || isequal(bytes(1:2), [254 255]))
  units = bytes(3:end - mod(numel(bytes), 2));
  if bytes(1) == 255
    units = units(1:2:end) + 256 * units(2:2:end);
  else
    units = 256 * units(1:2:end) + units(2:2:end);
  end
elseif numel(bytes) >= 3 && isequal(bytes(1:3), [239 187 191])
  units = bytes(4:end);
else
  units = bytes;
end
units(units > 127) = double('?');
text = char(units);
end
