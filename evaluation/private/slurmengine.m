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
makeoutputfolder(jobdir);
% A list of its own for each submission: tasks of an earlier job still
% waiting read theirs, not this one.
list = fullfile(jobdir, sprintf('tasks-%s.mat', datestr(now, 'yyyymmddTHHMMSSFFF')));
search_path = path();
save(list, 'tasks', 'search_path', '-mat');
script = fullfile(jobdir, 'job.sh');
slurmscript(script);
jobid = slurmsubmit(script, list, numel(tasks), cluster, jobdir);
cleanup = onCleanup(@() cancel_if_queued(jobid));
fprintf('Slurm job %s: %d tasks, their logs in %s\n', jobid, numel(tasks), jobdir);
rows = slurmwatch(jobid, tasks, jobdir, log, show_set);
end

function cancel_if_queued(jobid)
% Run when the engine ends, normally or not: a job with tasks still
% listed was interrupted, and is cancelled.
[listed, ~, trouble] = slurmqueue(jobid);
if ~isempty(listed) || ~isempty(trouble)
  system(sprintf('scancel %s', jobid));
  fprintf('Cancelled Slurm job %s\n', jobid);
end
end
