function rows = slurmwatch(jobid, tasks, jobdir, log, show_set)
% Polls squeue until every array task of the job has ended; prints each
% task's rows as it ends (see SLURMTASKROWS) and appends their lines to
% the file log, and prints the count of tasks done, running, waiting and
% failed when it changes. rows{k} holds task k's rows.
n = numel(tasks);
rows = cell(1, n);
finished = false(1, n);
failed = false(1, n);
shown = '';
clock = tic;
unreachable = [];
while ~all(finished)
  [listed, states, trouble] = slurmqueue(jobid);
  if ~isempty(trouble)
    % The controller may be restarting: go on asking, for a while.
    if isempty(unreachable)
      unreachable = tic;
      fprintf('squeue failed, asking again: %s\n', trouble);
    elseif toc(unreachable) > 300
      error('colourpf:slurm', 'squeue has failed for 5 minutes: %s', trouble);
    end
  else
    unreachable = [];
    for k = find(~finished & ~ismember(1:n, listed))
      rows{k} = slurmtaskrows(tasks{k}, jobid, k, jobdir);
      failed(k) = any(~cellfun(@isempty, {rows{k}.message}));
      finished(k) = true;
      lines = arrayfun(@(row) progressline(row, show_set), rows{k}, 'UniformOutput', false);
      fprintf('%s\n', lines{:});
      append_lines(log, lines);
    end
    running = sum(ismember(states, {'RUNNING', 'COMPLETING', 'CONFIGURING', 'SUSPENDED'}));
    counts = sprintf('  Slurm job %s: %d done, %d running, %d waiting, %d failed', jobid, ...
                     sum(finished & ~failed), running, numel(listed) - running, sum(failed));
    if ~strcmp(counts, shown)
      fprintf('%s\n', counts);
      shown = counts;
    end
  end
  if exist('OCTAVE_VERSION', 'builtin')
    fflush(stdout);
  end
  if ~all(finished)
    % Often at first, for short runs; every 10 s in long ones.
    pause(min(10, max(1, toc(clock) / 10)));
  end
end
end

function append_lines(log, lines)
fid = fopen(log, 'a');
if fid >= 0
  fprintf(fid, '%s\n', strjoin(lines, ' | '));
  fclose(fid);
end
end
