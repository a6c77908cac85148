function bytes = nul_ended(texts)
% The UTF-8 bytes of the texts (a cell), each followed by a 0 byte, as
% FRAMEPIPE takes a program's arguments or a list of files.
bytes = unicode2native([strjoin(texts, char(0)), char(0)], 'UTF-8');
end
