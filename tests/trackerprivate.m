function folder = trackerprivate(names)
% The tracker's private functions NAMES (a cell of names) copied into a
% new folder of their own, which goes on the path, so that a test or a
% benchmark can call them as the tracker does; rmpath(folder) takes them
% off again.
folder = tempname();
mkdir(folder);
private = fullfile(fileparts(which('colourtrack')), 'private');
for name = names
  copyfile(fullfile(private, [name{1} '.m']), folder);
end
addpath(folder);
end
