function frames = sheetframes(count, tiles)
%SHEETFRAMES The frames a contact sheet shows: FRAMES = SHEETFRAMES(COUNT, TILES).
% The frames a contact sheet of tiles frames (12 when not given) shows of
% a sequence of count frames: spread evenly from the first to the last.
%
% See also CONTACTSHEET, OPENSEQUENCE.
if nargin < 2
  tiles = 12;
end
frames = round(linspace(1, count, min(max(1, round(tiles)), count)));
end
