function [kept, rows] = resumeplan(tasks)
% Which of RUNBENCHMARK's tasks {folder, outdir, setname, parameters...}
% an earlier run into the same OUTDIR has done: kept(k) is true when every
% target of task k has its score row, none with a message, and the set was
% tracked with the same parameters; rows{k} holds those rows. A failed
% task is tracked again, and so is every task of a set whose parameters
% changed.
% Before the tasks left to do are tracked, their old score rows are
% deleted, so that a task that ends without result leaves none of an
% earlier run, and each set's parameters are written to
% OUTDIR/SET/.parameters.mat (a sequence folder's name never starts with a
% dot, so no score row can take that name).
kept = false(1, numel(tasks));
rows = cell(1, numel(tasks));
same = containers.Map();
for k = 1:numel(tasks)
  set_folder = fullfile(tasks{k}{2}, tasks{k}{3});
  if ~isKey(same, set_folder)
    same(set_folder) = same_parameters(set_folder, tasks{k}(4:end));
  end
  [task_rows, found] = taskrows(tasks{k});
  kept(k) = same(set_folder) && all(found) && all(cellfun(@isempty, {task_rows.message}));
  if kept(k)
    rows{k} = task_rows;
  else
    for t = find(found)
      delete(fullfile(set_folder, [task_rows(t).sequence '.mat']));
    end
  end
end
end

function same = same_parameters(set_folder, parameters)
% Whether set_folder's results were tracked with these parameters; records
% them for this run when not.
file = fullfile(set_folder, '.parameters.mat');
same = false;
if exist(file, 'file') == 2
  try
    saved = load(file);
    same = isequal(saved.parameters, parameters);
  catch
  end
end
if ~same
  if exist(set_folder, 'dir') ~= 7 && ~mkdir(set_folder)
    error('colourpf:output', 'Cannot make the output folder %s', set_folder);
  end
  % Octave's own format, since a set's parameters may hold a function
  % handle (a 'BeforeFrame'), which it cannot put in a MAT-file.
  if exist('OCTAVE_VERSION', 'builtin')
    save(file, 'parameters', '-binary');
  else
    save(file, 'parameters', '-mat');
  end
end
end
