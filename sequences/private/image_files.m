function files = image_files(folder)
% The files of folder whose extension IMREAD knows, hidden ones (such as
% the ._0001.jpg a Mac leaves) skipped, in the order of their names with
% runs of digits compared by number: 2.jpg before 10.jpg. Entries named
% like frames that are no regular files (a folder, a named pipe, a broken
% link) are listed too, to be refused by name.
[names, reason] = folder_names(folder);
if isempty(names)
  % Not even . and ..: the folder cannot be read.
  error('colourpf:open', 'Cannot open the folder %s: %s', folder, lower(reason));
end
names = names(~strncmp(names, '.', 1));
if isempty(names)
  files = {};
  return;
end
% The names as rows of a block padded with spaces, and their lengths.
block = char(names);
lengths = cellfun('length', names);
ours = known_extension(block, lengths);
names = names(ours);
block = block(ours, :);
lengths = lengths(ours);
if isempty(names)
  files = {};
  return;
end
digits = block >= '0' & block <= '9';
if all(lengths == lengths(1)) && ~any(any(bsxfun(@ne, digits, digits(1, :))))
  % Names of one length with their digits in the same places: text order
  % is number order.
  [~, order] = sort(names);
else
  [~, order] = sort(number_keys(names));
end
files = joined_paths(folder, block(order, :), lengths(order));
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

function known = known_extension(block, lengths)
% Whether the extension of each name (a row of block, lengths(k)
% characters long), that is what follows its last dot (none without one),
% is in lower case one of IMREAD's (IMFORMATS). Each distinct extension is
% looked up once: a folder of frames has one or a few. JPEG's and PNG's,
% which IMREAD reads in every host, are known without IMFORMATS, whose
% first call in a session takes some 15 ms.
count = numel(lengths);
dots = block == '.';
[~, back] = max(dots(:, end:-1:1), [], 2);
dot = (size(block, 2) + 1 - back) .* any(dots, 2);
long = lengths(:) - dot;
long(dot == 0) = 0;
% Each extension as a row of character codes, 0 past its end, and its
% length.
at = bsxfun(@plus, dot, 1:max([long; 0]));
inside = bsxfun(@le, 1:size(at, 2), long);
at(~inside) = 1;
codes = double(block(bsxfun(@plus, (at - 1) * count, (1:count)')));
codes(~inside) = 0;
codes = [codes, long];
known = false(size(lengths));
pending = true(count, 1);
extensions = {};
asked = false;
while any(pending)
  k = find(pending, 1);
  alike = pending & all(bsxfun(@eq, codes, codes(k, :)), 2);
  extension = lower(char(codes(k, 1:long(k))));
  if any(strcmp(extension, {'jpg', 'jpeg', 'png'}))
    known(alike) = true;
  else
    if ~asked
      formats = imformats();
      extensions = lower([formats.ext]);
      asked = true;
    end
    known(alike) = any(strcmp(extension, extensions));
  end
  pending(alike) = false;
end
end

function keys = number_keys(names)
% Each name with each run of digits padded with zeros to 20 places, so
% that text order is number order: 20 zeros go before every run, then as
% many of them as leave the run at least 20 digits long are taken away.
keys = regexprep(names, '(\d+)', [repmat('0', 1, 20) '$1']);
keys = regexprep(keys, '(?<!\d)0{1,20}(?=\d{20})', '');
end

function files = joined_paths(folder, block, lengths)
% fullfile of folder and each name (a row of block, lengths(k) characters
% long), the folder's part made once: all paths joined in one text, then
% cut.
prefix = fullfile(folder, 'x');
prefix = prefix(1:end - 1);
count = numel(lengths);
text = [prefix(ones(count, 1), :), block]';
inside = [true(numel(prefix), count); bsxfun(@le, (1:size(block, 2))', lengths(:)')];
files = mat2cell(text(inside)', 1, numel(prefix) + lengths(:)');
end
