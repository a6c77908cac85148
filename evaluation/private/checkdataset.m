function folders = checkdataset(dataset, outdir)
% The sequence folders of RUNBENCHMARK's dataset, once the dataset and the
% output folder are checked: the dataset exists and holds sequence
% folders, the output folder is a name that does not overlap it, no two
% targets share a name; then the output folder is made.
if ~ischar(dataset) || exist(dataset, 'dir') ~= 7
  error('colourpf:benchmark', 'No such dataset folder: %s', char(dataset));
end
folders = sequence_folders(dataset);
if isempty(folders)
  error('colourpf:benchmark', 'No sequence folders in %s: expected folders holding img/ and groundtruth_rect.txt', dataset);
end
if ~ischar(outdir)
  error('colourpf:output', 'The output folder must be a folder name');
end
if pathsoverlap(outdir, dataset)
  error('colourpf:output', 'The output folder %s overlaps the dataset %s: choose a folder outside it', ...
        outdir, dataset);
end
distinct_targets(folders);
makeoutputfolder(outdir);
end

function folders = sequence_folders(dataset)
% The folders under dataset that hold img/ or a groundtruth_rect file, in
% the order of their names.
listing = dir(dataset);
names = sort({listing([listing.isdir]).name});
folders = {};
for k = 1:numel(names)
  folder = fullfile(dataset, names{k});
  if names{k}(1) ~= '.' && (exist(fullfile(folder, 'img'), 'dir') == 7 ...
                            || ~isempty(dir(fullfile(folder, 'groundtruth_rect*.txt'))))
    folders{end + 1} = folder;
  end
end
end

function distinct_targets(folders)
% Refuses a dataset in which two targets would share a name, and so one
% track and one score row, naming both ground-truth files (a folder
% without ground truth names its row after itself).
named = {};
where = {};
for q = 1:numel(folders)
  name = foldername(folders{q});
  try
    found = truthfiles(folders{q}, name);
  catch err
    if strcmp(err.identifier, 'colourpf:sequence:targets')
      rethrow(err);
    end
    found = {name, folders{q}};
  end
  named = [named, found(:, 1)'];
  where = [where, found(:, 2)'];
end
[sorted, order] = sort(named);
same = find(strcmp(sorted(1:end - 1), sorted(2:end)), 1);
if ~isempty(same)
  error('colourpf:benchmark', 'Two targets of the dataset would be named %s: %s and %s; rename one of the folders', ...
        sorted{same}, where{order(same)}, where{order(same + 1)});
end
end
