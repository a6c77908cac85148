function [rows, found] = taskrows(task)
% The score rows BENCHMARKSEQUENCE wrote for task {folder, outdir, setname,
% ...}: OUTDIR/SET/TARGET.mat for each target of the folder (the folder's
% name alone when it lists no ground truth, as for a failed sequence), in
% the order of the targets. found(t) tells whether target t's row is
% there; a missing one is a row without scores or message.
[folder, outdir, setname] = task{1:3};
name = foldername(folder);
try
  targets = truthfiles(folder, name);
  names = targets(:, 1)';
catch
  names = {name};
end
found = false(1, numel(names));
for t = 1:numel(names)
  rows(t) = scorerow(setname, names{t}, '');
  file = fullfile(outdir, setname, [names{t} '.mat']);
  if exist(file, 'file') == 2
    try
      loaded = load(file);
      rows(t) = loaded.row;
      found(t) = true;
    catch
      % A row cut short (its task ended while writing) counts as missing.
    end
  end
end
end
