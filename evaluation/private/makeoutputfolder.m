function makeoutputfolder(folder)
% Makes the output folder unless it is there; a folder another process
% makes at the same moment counts as made.
if exist(folder, 'dir') ~= 7 && ~mkdir(folder) && exist(folder, 'dir') ~= 7
  error('colourpf:output', 'Cannot make the output folder %s', folder);
end
end
