function outcomes = runworkers(tasks, workers, total, log, show_set)
% The outcomes of BENCHMARKTASK for every task (a cell of them, in task
% order), run by workers octave-cli processes that this session starts
% (see BENCHMARKWORKER): each takes task after task from a temporary
% folder until none is left, so no process is started per sequence.
% This session waits in short pauses, so that SIGTERM and SIGINT end it
% at once; the workers, finding it gone, remove the folder and end. When
% this function ends, on an error too, the folder goes and the workers
% end at their next frame. A worker that ends without the outcome of the
% task it took gives that task a failed row; the first task stopped by
% an error (a result that cannot be written) raises that error at once.
exchange = tempname();
if ~mkdir(exchange)
  error('colourpf:write', 'Cannot make the temporary folder %s', exchange);
end
cleanup = onCleanup(@() remove_folder(exchange)); %#ok<NASGU> removes when cleared
search_path = path(); %#ok<NASGU> saved below
save('-binary', fullfile(exchange, 'run.mat'), 'search_path', 'total', 'log', 'show_set');
for k = 1:numel(tasks)
  task = tasks{k}; %#ok<NASGU> saved below
  save('-binary', fullfile(exchange, sprintf('task.%06d.mat', k)), 'task');
end

octave = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
if exist(octave, 'file') ~= 2
  octave = 'octave-cli';
end
tracker = fileparts(fileparts(mfilename('fullpath')));
code = sprintf('addpath(%s); benchmarkworker(%s, %d);', quoted(tracker), quoted(exchange), getpid());
% One thread for the image reader's OpenMP loops unless the user says
% otherwise: each worker is one core's, and idle OpenMP threads spin.
threads = '';
if isempty(getenv('OMP_NUM_THREADS'))
  threads = 'OMP_NUM_THREADS=1 ';
end
command = sprintf('%sexec %s --norc --no-history --eval %s', threads, shellquote(octave), shellquote(code));
pids = zeros(1, workers);
for w = 1:workers
  pids(w) = system(command, false, 'async');
end

outcomes = cell(size(tasks));
left = 1:numel(tasks);
while ~isempty(left)
  pause(0.05);
  for k = left
    result = fullfile(exchange, sprintf('result.%06d.mat', k));
    if exist(result, 'file') == 2
      loaded = load(result);
      outcomes{k} = loaded.row;
      left(left == k) = [];
      if ~isempty(outcomes{k}.failure)
        error(outcomes{k}.failure);
      end
    end
  end
  for w = find(pids > 0)
    [ended, status] = waitpid(pids(w), WNOHANG());
    if ended == pids(w)
      outcomes = lost_tasks(outcomes, tasks, exchange, pids(w), status);
      left = find(cellfun(@isempty, outcomes));
      pids(w) = 0;
      if any(arrayfun(@(k) exist(fullfile(exchange, sprintf('task.%06d.mat', k)), 'file') == 2, left))
        pids(w) = system(command, false, 'async');  % a replacement for the tasks not taken
      end
    end
  end
end
end

function outcomes = lost_tasks(outcomes, tasks, exchange, pid, status)
% The tasks a worker that ended had taken and left no outcome for: failed
% rows that say how it ended.
listing = dir(fullfile(exchange, sprintf('task.*.mat.%d', pid)));
for name = {listing.name}
  k = sscanf(name{1}, 'task.%d');
  if exist(fullfile(exchange, sprintf('result.%06d.mat', k)), 'file') == 2
    continue;
  end
  how = sprintf('with status %d', WEXITSTATUS(status));
  if WIFSIGNALED(status)
    how = sprintf('by signal %d', WTERMSIG(status));
  end
  [~, sequence, ext] = fileparts(tasks{k}{1});
  outcomes{k} = struct('rows', scorerow(tasks{k}{3}, [sequence ext], ...
                       sprintf('Its worker process ended %s without a result', how)), 'failure', []);
  delete(fullfile(exchange, name{1}));
end
end

function remove_folder(folder)
if exist(folder, 'dir') == 7
  confirm_recursive_rmdir(false, 'local');
  rmdir(folder, 's');
end
end

function text = quoted(text)
% text as an Octave string literal.
text = ['''' strrep(text, '''', '''''') ''''];
end
