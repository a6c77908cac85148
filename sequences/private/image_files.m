function files = image_files(folder)
% The files of folder whose extension IMREAD knows, hidden ones (such as
% the ._0001.jpg a Mac leaves) skipped, in the order of their names with
% runs of digits compared by number: 2.jpg before 10.jpg. Entries named
% like frames that are no regular files (a folder, a named pipe, a broken
% link) are listed too, to be refused by name.
formats = imformats();
extensions = lower([formats.ext]);
[names, reason] = folder_names(folder);
if isempty(names)
  % Not even . and ..: the folder cannot be read.
  error('colourpf:open', 'Cannot open the folder %s: %s', folder, lower(reason));
end
% The extension is what follows the name's last dot; names without one
% have none.
ext = regexprep(names, '^[^.]*$|^.*\.', '');
ours = ~strncmp(names, '.', 1) & ismember(lower(ext), extensions);
names = names(ours);
[~, order] = sort(number_keys(names));
% fullfile of the folder and each name, the folder's part made once.
prefix = fullfile(folder, 'x');
files = strcat({prefix(1:end - 1)}, names(order));
end

function [names, reason] = folder_names(folder)
% The names in folder (with . and ..), or none and the reason.
reason = 'permission denied';
if exist('readdir', 'builtin')
  [names, err, message] = readdir(folder);
  names = names';
  if err ~= 0
    names = {};
    reason = message;
  end
else
  listing = dir(folder);
  names = {listing.name};
end
end

function keys = number_keys(names)
% Each name with each run of digits padded with zeros to 20 places, so
% that text order is number order: 20 zeros go before every run, then as
% many of them as leave the run at least 20 digits long are taken away.
keys = regexprep(names, '(\d+)', [repmat('0', 1, 20) '$1']);
keys = regexprep(keys, '(?<!\d)0{1,20}(?=\d{20})', '');
end
