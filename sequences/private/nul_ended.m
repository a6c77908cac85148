function bytes = nul_ended(texts)
% The UTF-8 bytes of the texts (a cell), each followed by a 0 byte, as
% FRAMEPIPE takes a program's arguments or a list of files.
ended = texts(:)';
ended(2, :) = {char(0)};
bytes = unicode2native([ended{:}], 'UTF-8');
end
