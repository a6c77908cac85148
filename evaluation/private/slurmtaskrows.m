function rows = slurmtaskrows(task, jobid, k, jobdir)
% The score rows of an ended array task; the targets without one get the
% task's Slurm outcome as their message.
[rows, found] = taskrows(task);
if all(found)
  return;
end
logfile = fullfile(jobdir, sprintf('%s_%d.log', jobid, k));
state = outcome(jobid, k);
if exist(logfile, 'file') ~= 2
  if isempty(state)
    state = 'no state recorded, no log: cancelled or removed before it started';
  end
  message = sprintf('Slurm task %s_%d ended without a score row: %s', jobid, k, state);
else
  if isempty(state)
    state = 'state and exit code unknown (neither sacct nor scontrol knows the task)';
  end
  % Its last error line (Octave's or slurmstepd's), else its last line.
  lines = strtrim(strsplit(strtrim(fileread(logfile)), char(10)));
  errors = find(~cellfun(@isempty, regexp(lines, '(^|\s)error: (?!called from)', 'once')));
  if isempty(errors)
    last = sprintf('the last line of its log %s: %s', logfile, lines{end});
  else
    last = sprintf('its log %s: %s', logfile, lines{errors(end)});
  end
  message = sprintf('Slurm task %s_%d ended without a score row: %s; %s', jobid, k, state, last);
end
for t = find(~found)
  rows(t).message = message;
end
end

function text = outcome(jobid, k)
% The task's Slurm state and exit code, from sacct, or else from the
% controller's record of the job, which it keeps for a while
% (MinJobAge, 300 s by default) after the job's end; '' when neither
% knows them.
task = sprintf('%s_%d', jobid, k);
% Each source: its command, the pattern of the state and exit code in its
% output, and the pattern's options.
sources = {sprintf('sacct -n -P -X -j %s -o State,ExitCode 2>/dev/null', task), ...
           '^([A-Z_]+)[^|]*\|(\d+:\d+)', {'lineanchors'}; ...
           sprintf('scontrol -o show job %s 2>/dev/null', task), ...
           '(?:^|\s)JobState=(\S+)\s.*?\sExitCode=(\S+)', {}};
text = '';
for s = 1:size(sources, 1)
  [status, output] = system(sources{s, 1});
  found = regexp(output, sources{s, 2}, 'tokens', 'once', sources{s, 3}{:});
  if status == 0 && ~isempty(found)
    text = sprintf('state %s, exit code %s', found{:});
    return;
  end
end
end
