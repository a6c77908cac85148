function name = foldername(folder)
%FOLDERNAME The last name of a folder's path: NAME = FOLDERNAME(FOLDER).
%   NAME is the last part of the path FOLDER, its extension included, with
%   any separators at its end ignored: 'data/Basketball/' gives
%   'Basketball', 'clips/cup.v2' gives 'cup.v2'. A sequence folder's name
%   names its sequence in tables and the files of its track.
%
%   See also BENCHMARKSEQUENCE, OPENSEQUENCE.
while numel(folder) > 1 && any(folder(end) == '/\')
  folder(end) = [];
end
[~, name, ext] = fileparts(folder);
name = [name ext];
end
