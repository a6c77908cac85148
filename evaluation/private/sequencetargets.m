function targets = sequencetargets(folder, name)
% The targets of the sequence folder named name, as rows {target name,
% ground-truth file}: groundtruth_rect.txt gives the target name, and
% groundtruth_rect.N.txt gives name.N, in the order of N. No ground-truth
% file gives no rows. Two files of one number (groundtruth_rect.1.txt and
% groundtruth_rect.01.txt) are refused, naming both.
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
files = files(order);
same = find(diff(numbers) == 0, 1);
if ~isempty(same)
  error('colourpf:sequence', 'The ground-truth files %s and %s would both be the target %s.%d: rename one', ...
        fullfile(folder, files{same}), fullfile(folder, files{same + 1}), name, numbers(same));
end
for k = 1:numel(files)
  targets(end + 1, :) = {sprintf('%s.%d', name, numbers(k)), fullfile(folder, files{k})};
end
end
