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
% Every line end (CR LF, LF or CR) as one LF; the empty lines at the end
% dropped.
text = strrep(text, char([13 10]), char(10));
text(text == 13) = char(10);
last = find(~isspace(text), 1, 'last');
if isempty(last)
  error('colourpf:truth', 'The ground-truth file %s holds no boxes', file);
end
text = text(1:last);

% A line is four numbers, each two apart by a comma, tab or space with any
% spaces (space, tab, vertical tab, form feed) about it, and spaces before
% and after the four. The whole text is searched at once for the first
% line that is not (with its LF, so that the match is never empty); line
% ends are found by LF, whatever the host takes for a line end. A number
% and a separator are matched whole or not at all (atomic groups: where
% their first match fails no other does), so that a long line of digits
% or spaces takes no more steps than it has characters.
space = '[ \t\x0B\x0C]';
number = '(?>[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?|[+-]?[Nn]a[Nn])';
separator = ['(?>' space '*[,\t ]' space '*)'];
line = [space '*' number '(?:' separator number '){3}' space '*'];
[bad, badline] = regexp(text, ['(?<![^\n])(?!' line '(?![^\n]))[^\n]*\n?'], 'start', 'match', 'once');
if ~isempty(bad)
  error('colourpf:truth', 'The ground-truth file %s, line %d, is not four numbers x y w h: ''%s''', ...
        file, sum(text(1:bad - 1) == 10) + 1, strtrim(badline));
end
boxes = reshape(line_numbers(text), 4, [])';
end

function values = line_numbers(text)
% The numbers of the well-formed lines of text, in order: the runs of
% characters that are neither separators nor spaces. Whole numbers of at
% most 15 characters (as most ground truths hold) are summed from their
% digits, which is exact and so STR2DOUBLE's value; any other run is read
% by STR2DOUBLE.
part = ~(text == ' ' | text == 9 | text == 10 | text == 11 | text == 12 | text == ',');
edges = diff([false, part, false]);
first = find(edges == 1)';
last = find(edges == -1)' - 1;
width = max(last - first) + 1;
if width <= 15 && isempty(regexp(text, '[.eEnN]', 'once'))
  % Column j holds each number's digit of 10^(width - j), 0 where it has
  % none; a sign is no digit.
  at = bsxfun(@minus, last, width - 1:-1:0);
  digit = bsxfun(@ge, at, first + (text(first)' == '+' | text(first)' == '-'));
  digits = zeros(size(at));
  digits(digit) = text(at(digit)) - '0';
  values = digits * 10 .^ (width - 1:-1:0)';
  negative = text(first)' == '-';
  values(negative) = -values(negative);
else
  % Each run in a row of its own, padded with spaces.
  at = bsxfun(@plus, first, 0:width - 1);
  inside = bsxfun(@le, at, last);
  at(~inside) = 1;
  rows = text(at);
  rows(~inside) = ' ';
  values = str2double(cellstr(rows));
end
end

function text = truth_text(bytes)
% The characters of the file's bytes: UTF-16 (little or big end first) by
% its byte-order mark, else UTF-8 with or without one. Only ASCII
% characters can be part of a box; any other character becomes '?', so
% that a line holding one is refused as it reads.
if numel(bytes) >= 2 && (all(bytes(1:2) == [255 254]) || all(bytes(1:2) == [254 255]))
  units = bytes(3:end - mod(numel(bytes), 2));
  if bytes(1) == 255
    units = units(1:2:end) + 256 * units(2:2:end);
  else
    units = 256 * units(1:2:end) + units(2:2:end);
  end
elseif numel(bytes) >= 3 && all(bytes(1:3) == [239 187 191])
  units = bytes(4:end);
else
  units = bytes;
end
units(units > 127) = double('?');
text = char(units);
end
