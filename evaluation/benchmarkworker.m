function benchmarkworker(exchange, runner)
%BENCHMARKWORKER One of RUNBENCHMARK's worker processes in Octave.
%   BENCHMARKWORKER(EXCHANGE, RUNNER) takes the tasks RUNBENCHMARK left in
%   the folder EXCHANGE (task.K.mat), one at a time, until none is left:
%   it claims a task by renaming it (so that no other worker takes it),
%   runs it with BENCHMARKTASK and leaves its outcome as result.K.mat
%   (the variable row, see WRITERESULT).
%   RUNNER is the process id of RUNBENCHMARK's session, this worker's
%   parent. Before each task and each frame the worker checks that the
%   runner is still its parent and EXCHANGE still there; when not (the
%   runner was stopped, or ended on an error) it removes EXCHANGE and
%   ends, so that no worker outlives the run and no file is left behind.
%
%   RUNBENCHMARK starts the workers itself (octave-cli, one per worker)
%   and each runs many sequences, so no process is started per sequence.
%
%   See also RUNBENCHMARK, BENCHMARKTASK.

load(fullfile(exchange, 'run.mat'), 'search_path', 'total', 'log', 'show_set');
path(search_path);
me = getpid();
while runner_here(exchange, runner)
  listing = dir(fullfile(exchange, 'task.*.mat'));
  if isempty(listing)
    return;
  end
  task_file = fullfile(exchange, listing(1).name);
  claimed = fullfile(exchange, sprintf('%s.%d', listing(1).name, me));
  if rename(task_file, claimed) ~= 0
    continue;  % another worker took it first
  end
  loaded = load(claimed);
  given = givenbeforeframe(loaded.task(4:end));
  task = [loaded.task, {'BeforeFrame', @(k) frame_check(k, exchange, runner, given)}];
  outcome = benchmarktask(task, total, log, show_set);
  writeresult(fullfile(exchange, strrep(listing(1).name, 'task.', 'result.')), 'row', outcome);
  delete(claimed);
end
end

function here = runner_here(exchange, runner)
% Whether the run goes on; when not, its files are removed.
here = getppid() == runner && exist(exchange, 'dir') == 7;
if ~here && exist(exchange, 'dir') == 7
  confirm_recursive_rmdir(false, 'local');
  try
    rmdir(exchange, 's');
  catch
    % Another worker removes it at the same time.
  end
end
end

function frame_check(k, exchange, runner, given)
% Ends this worker at frame k once the run is over; then the task's own
% 'BeforeFrame', if given.
if ~runner_here(exchange, runner)
  exit(1);
end
if ~isempty(given)
  given(k);
end
end
