function targets = truthfiles(folder, name)
% The ground-truth files of folder and the target name of each, as rows
% {name, file}: groundtruth_rect.txt, or groundtruth_rect.N.txt in the
% order of N. Two files of one number (groundtruth_rect.2.txt and
% groundtruth_rect.02.txt) are refused naming both (colourpf:sequence:targets).
if exist(folder, 'dir') ~= 7
  error('colourpf:sequence', 'No such sequence folder: %s', folder);
end
one_target = fullfile(folder, 'groundtruth_rect.txt');
targets = cell(0, 2);
if exist(one_target, 'file') == 2
  targets(1, :) = {name, one_target};
end
listing = dir(fullfile(folder, 'groundtruth_rect.*.txt'));
numbers = regexp({listing.name}, '^groundtruth_rect\.(\d+)\.txt$', 'tokens', 'once');
found = ~cellfun(@isempty, numbers);
numbers = cellfun(@(n) str2double(n{1}), numbers(found));
files = {listing(found).name};
[numbers, order] = sort(numbers);
same = find(diff(numbers) == 0, 1);
if ~isempty(same)
  error('colourpf:sequence:targets', 'The ground-truth files %s and %s would both be the target %s.%d: rename one', ...
        fullfile(folder, files{order(same)}), fullfile(folder, files{order(same + 1)}), name, numbers(same));
end
for k = 1:numel(order)
  targets(end + 1, :) = {sprintf('%s.%d', name, numbers(k)), fullfile(folder, files{order(k)})};
end
if isempty(targets)
  error('colourpf:sequence', 'The sequence %s has no groundtruth_rect.txt', folder);
end
end
