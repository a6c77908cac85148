function files = image_files(folder)
% The files of folder whose extension IMREAD knows, hidden ones (such as
% the ._0001.jpg a Mac leaves) skipped, in the order of their names with
% runs of digits compared by number: 2.jpg before 10.jpg. Entries named
% like frames that are no regular files (a folder, a named pipe, a broken
% link) are listed too, to be refused by name.
formats = imformats();
extensions = lower([formats.ext]);
listing = dir(folder);
if isempty(listing)
  % Not even . and ..: the folder cannot be read.
  reason = 'permission denied';
  if exist('readdir', 'builtin')
    [~, ~, reason] = readdir(folder);
  end
  error('colourpf:open', 'Cannot open the folder %s: %s', folder, lower(reason));
end
names = {listing.name};
ours = false(size(names));
for k = 1:numel(names)
  [~, ~, ext] = fileparts(names{k});
  ours(k) = names{k}(1) ~= '.' && numel(ext) > 1 && any(strcmp(lower(ext(2:end)), extensions));
end
names = names(ours);
[~, order] = sort(cellfun(@number_key, names, 'UniformOutput', false));
files = cellfun(@(name) fullfile(folder, name), names(order), 'UniformOutput', false);
end

function key = number_key(name)
% name with each run of digits padded with zeros to 20 places, so that
% text order is number order.
[runs, others] = regexp(name, '\d+', 'match', 'split');
key = others{1};
for k = 1:numel(runs)
  key = [key, repmat('0', 1, 20 - numel(runs{k})), runs{k}, others{k + 1}];
end
end
