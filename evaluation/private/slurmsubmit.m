function jobid = slurmsubmit(script, list, count, cluster, jobdir)
% Submits the job script with the task list as one job array of count
% tasks, with sbatch's options from cluster (see SLURMOPTIONS), each
% task's output in jobdir/JOB_TASK.log; the job's id.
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
