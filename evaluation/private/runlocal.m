function rows = runlocal(tasks, workers, log, show_set)
% RUNBENCHMARK's local engine: the rows of every task, in the workers or,
% for one worker, here; the first error that stopped a task (a result that
% cannot be written) is raised once all have ended.
run_one = @(task) benchmarktask(task, numel(tasks), log, show_set);
octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
% A stopped session leaves no octave-workspace file behind.
if octave
  dumps = [crash_dumps_octave_core(false), sigterm_dumps_octave_core(false), sighup_dumps_octave_core(false)];
  restore = onCleanup(@() restore_dumps(dumps)); %#ok<NASGU> restores when cleared
end
if workers > 1 && octave
  outcomes = runworkers(tasks, workers, numel(tasks), log, show_set);
else
  outcomes = cell(size(tasks));
  parfor (k = 1:numel(tasks), workers * (workers > 1))
    outcomes{k} = run_one(tasks{k});
  end
end
outcomes = [outcomes{:}];
failed = find(~cellfun(@isempty, {outcomes.failure}), 1);
if ~isempty(failed)
  error(outcomes(failed).failure);
end
rows = {outcomes.rows};
end

function restore_dumps(dumps)
crash_dumps_octave_core(dumps(1));
sigterm_dumps_octave_core(dumps(2));
sighup_dumps_octave_core(dumps(3));
end
