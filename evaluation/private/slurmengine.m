function rows = slurmengine(tasks, cluster, log, show_set)
% RUNBENCHMARK's tasks {folder, outdir, setname, parameters...}, all into
% one OUTDIR, run as one Slurm job array, one array task per task; rows{k}
% holds task k's score rows. cluster holds sbatch's options (see
% SLURMOPTIONS). Each array task is BENCHMARKSEQUENCE in a fresh
% octave-cli, as in a local run, so the tracks and scores are the same.
% OUTDIR/_slurm/ gets the job script job.sh, the task list of the
% submission and each task's log, JOB_TASK.log (a set name cannot start
% with _, so no set's folder takes that name).
% It waits by polling squeue, prints the rows of each task as it ends and
% the count of tasks done, running, waiting and failed, and appends the
% rows' lines to the file log. A task that ends without its score rows
% (failed, cancelled, out of time) gets rows whose message gives its
% Slurm state and exit code (from sacct, or else scontrol) and the last
% error line of its log. Interrupted (Ctrl-C), it cancels the job.
missing = {};
for command = {'sbatch', 'squeue', 'scancel'}
  if system(sprintf('command -v %s >/dev/null 2>&1', command{1})) ~= 0
    missing{end + 1} = command{1};
  end
end
if ~isempty(missing)
  error('colourpf:slurm', '''Engine'', ''slurm'' needs Slurm''s commands sbatch, squeue and scancel on the PATH; missing: %s', ...
        strjoin(missing, ', '));
end
jobdir = fullfile(tasks{1}{2}, '_slurm');
if exist(jobdir, 'dir') ~= 7 && ~mkdir(jobdir)
  error('colourpf:output', 'Cannot make the output folder %s', jobdir);
end
% A list of its own for each submission: tasks of an earlier job still
% waiting read theirs, not this one.
list = fullfile(jobdir, sprintf('tasks-%s.mat', datestr(now, 'yyyymmddTHHMMSSFFF')));
search_path = path();
save(list, 'tasks', 'search_path', '-mat');
script = fullfile(jobdir, 'job.sh');
write_script(script);
jobid = submit(script, list, numel(tasks), cluster, jobdir);
cleanup = onCleanup(@() cancel_if_queued(jobid));
fprintf('Slurm job %s: %d tasks, their logs in %s\n', jobid, numel(tasks), jobdir);
rows = watch(jobid, tasks, jobdir, log, show_set);
end

function write_script(script)
% The job script: array task SLURM_ARRAY_TASK_ID of the task list $1.
code = ['tasks = {}; load(getenv(''COLOURPF_TASKS'')); id = str2double(getenv(''SLURM_ARRAY_TASK_ID'')); ' ...
        'if ~(id >= 1 && id <= numel(tasks) && id == round(id)), ' ...
        'fprintf(2, ''Array task %s is not one of the %d tasks of %s\n'', getenv(''SLURM_ARRAY_TASK_ID''), ' ...
        'numel(tasks), getenv(''COLOURPF_TASKS'')); exit(2); end; ' ...
        'path(search_path); benchmarksequence(tasks{id}{:}); ' ...
        'fprintf(''Tracked %s into %s\n'', tasks{id}{1}, fullfile(tasks{id}{2}, tasks{id}{3}));'];
if exist('OCTAVE_VERSION', 'builtin')
  host = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
  if exist(host, 'file') ~= 2
    host = 'octave-cli';
  end
  command = sprintf('%s --norc --no-history --eval %s', shellquote(host), shellquote(code));
else
  command = sprintf('%s -nodisplay -nosplash -batch %s', shellquote(fullfile(matlabroot(), 'bin', 'matlab')), ...
                    shellquote(code));
end
fid = fopen(script, 'w');
if fid < 0
  error('colourpf:output', 'Cannot write %s', script);
end
fprintf(fid, '%s\n', '#!/bin/sh', ...
        '# One array task of runbenchmark''s Slurm engine: task SLURM_ARRAY_TASK_ID', ...
        '# of the task list $1 (a sequence folder and parameter set each, with the', ...
        '# search path of the session that submitted them), tracked by', ...
        '# benchmarksequence in a fresh process. An index beyond the list fails.', ...
        '# The image reader''s OpenMP loops get the task''s CPUs, one by default:', ...
        '# idle OpenMP threads spin.', ...
        'export OMP_NUM_THREADS="${SLURM_CPUS_PER_TASK:-1}"', ...
        'export COLOURPF_TASKS="$1"', ['exec ' command]);
fclose(fid);
end

function jobid = submit(script, list, count, cluster, jobdir)
array = sprintf('--array=1-%d', count);
if cluster.max_running > 0
  array = sprintf('%s%%%d', array, cluster.max_running);
end
args = {'--parsable', '--job-name=colourpf', array, ['--output=' fullfile(jobdir, '%A_%a.log')]};
given = {'--partition=', cluster.partition; '--time=', cluster.time; '--mem=', cluster.memory; ...
         '--account=', cluster.account};
for k = find(~cellfun(@isempty, given(:, 2)))'
  args{end + 1} = [given{k, 1} given{k, 2}];
end
args = [args, cluster.extra, {script, list}];
quoted = cellfun(@shellquote, args, 'UniformOutput', false);
[status, output] = system(['sbatch ' strjoin(quoted, ' ') ' 2>&1']);
% --parsable prints the job's id, or id;cluster.
id = regexp(output, '^(\d+)(;\S*)?\s*$', 'tokens', 'once', 'lineanchors');
if status ~= 0 || isempty(id)
  error('colourpf:slurm', 'sbatch refused the job: %s', strtrim(output));
end
jobid = id{1};
end

function rows = watch(jobid, tasks, jobdir, log, show_set)
n = numel(tasks);
rows = cell(1, n);
finished = false(1, n);
failed = false(1, n);
shown = '';
clock = tic;
unreachable = [];
while ~all(finished)
  [listed, states, trouble] = queue(jobid);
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
      rows{k} = ended_rows(tasks{k}, jobid, k, jobdir);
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

function [listed, states, trouble] = queue(jobid)
% The array task numbers of the job that squeue still lists, their states,
% and squeue's message when it failed.
[status, output] = system(sprintf('squeue -h -r -j %s -o ''%%K %%T'' 2>&1', jobid));
listed = [];
states = {};
trouble = '';
if status ~= 0
  % A job that ended long ago is forgotten: none of it is listed.
  if isempty(strfind(output, 'Invalid job id'))
    trouble = strtrim(output);
  end
  return;
end
found = regexp(output, '^(\d+) (\S+)$', 'tokens', 'lineanchors');
listed = cellfun(@(t) str2double(t{1}), found);
states = cellfun(@(t) t{2}, found, 'UniformOutput', false);
end

function rows = ended_rows(task, jobid, k, jobdir)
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
[status, output] = system(sprintf('sacct -n -P -X -j %s -o State,ExitCode 2>/dev/null', task));
found = regexp(output, '^([A-Z_]+)[^|]*\|(\d+:\d+)', 'tokens', 'once', 'lineanchors');
if status == 0 && ~isempty(found)
  text = sprintf('state %s, exit code %s', found{:});
  return;
end
[status, output] = system(sprintf('scontrol -o show job %s 2>/dev/null', task));
found = regexp(output, '(?:^|\s)JobState=(\S+)\s.*?\sExitCode=(\S+)', 'tokens', 'once');
if status == 0 && ~isempty(found)
  text = sprintf('state %s, exit code %s', found{:});
  return;
end
text = '';
end

function append_lines(log, lines)
fid = fopen(log, 'a');
if fid >= 0
  fprintf(fid, '%s\n', strjoin(lines, ' | '));
  fclose(fid);
end
end

function cancel_if_queued(jobid)
% Run when the engine ends, normally or not: a job with tasks still
% listed was interrupted, and is cancelled.
[listed, ~, trouble] = queue(jobid);
if ~isempty(listed) || ~isempty(trouble)
  system(sprintf('scancel %s', jobid));
  fprintf('Cancelled Slurm job %s\n', jobid);
end
end
