function results = runbenchmark(dataset, outdir, varargin)
%RUNBENCHMARK Track every sequence of a dataset and score the tracker on it.
%   RUNBENCHMARK(DATASET, OUTDIR) tracks each sequence folder under DATASET
%   with COLOURTRACK (see BENCHMARKSEQUENCE for the layout of a folder:
%   img/ and groundtruth_rect.txt, or groundtruth_rect.1.txt, ... for
%   several targets), one sequence per worker over all cores, and writes
%   into OUTDIR:
%     default/NAME.txt    the track of each target, x,y,w,h per frame
%     results.csv         one row per target: set, sequence, frames,
%                         precision at 20 px, success, mean centre error,
%                         frames/s and the error message of a failure
%     precision_plot.png  share of frames within 0 to 50 px of the truth,
%                         averaged over the targets, the value at 20 px
%                         in the legend
%     success_plot.png    share of frames whose overlap is above each
%                         threshold from 0 to 1, averaged over the
%                         targets, the area under the curve in the legend
%     progress.txt        the progress lines of the run
%   It prints a line per finished sequence and a summary. A sequence that
%   fails (unreadable frames, bad ground truth, ...) is reported with its
%   message, and the run goes on with the others.
%   RUNBENCHMARK(DATASET, OUTDIR, NAME, VALUE, ...) takes these and passes
%   any other parameters on to COLOURTRACK:
%     'Sets'     several named parameter sets, an S x 2 cell of names and
%                parameter lists, e.g. {'default', {}; 'fine',
%                {'Particles', 600}}: each set is one curve in the plots,
%                its rows in the table, its tracks in OUTDIR/NAME/
%     'Workers'  processes to use, default all cores; 1 runs here, one
%                sequence after another
%     'TimeLimit' seconds each target may take, [] (the default) for a
%                minute and a second per frame: past it the target's run
%                stops before its next frame, keeps what it tracked and
%                is a failed row (see BENCHMARKSEQUENCE)
%     'Tracked'  true: track nothing, gather the score rows that
%                BENCHMARKSEQUENCE wrote into OUTDIR for the targets the
%                dataset has now (on a cluster, say)
%     'Engine'   'local' (default): this machine's workers; 'slurm': one
%                Slurm job array, one array task per sequence and set,
%                submitted with sbatch and followed with squeue until its
%                last task ends (see below); 'Workers' counts only
%                for 'local'
%   and, for 'Engine', 'slurm', sbatch's options for every task:
%     'SlurmPartition'   partition name (--partition)
%     'SlurmAccount'     account name (--account)
%     'SlurmTime'        time limit per task, minutes or a Slurm time
%                        such as '1:30:00' (--time)
%     'SlurmMemory'      memory per task, megabytes or a Slurm size such
%                        as '4G' (--mem)
%     'SlurmMaxRunning'  how many tasks may run at once (--array=1-N%M)
%     'SlurmArgs'        a cell of further sbatch arguments, e.g.
%                        {'--qos=short', '--cpus-per-task=2'}
%   RESULTS = RUNBENCHMARK(...) returns the rows (see BENCHMARKSEQUENCE).
%
%   Resume: a run into an OUTDIR that holds an earlier run's results
%   tracks only what has none yet, and says how many it kept: a sequence
%   and set is kept when every target has its score row without a failure
%   and the set's parameters (its own and those given to every set, kept
%   in OUTDIR/SET/.parameters.mat) are the same as this run's. Failed
%   sequences are tracked again, and so is every sequence of a set whose
%   parameters changed.
%
%   On Slurm each array task is BENCHMARKSEQUENCE in a fresh octave-cli
%   with this session's path (OMP_NUM_THREADS=1 unless the task has more
%   CPUs), so the tracks and scores are those of a local run, bit for
%   bit. OUTDIR must be on a file system the nodes share. OUTDIR/_slurm/
%   holds the job script, the task list and each task's output,
%   JOB_TASK.log. The run prints each sequence's rows as its task ends
%   and the count of tasks done, running, waiting and failed. A task that
%   fails, is cancelled or runs out of time gives failed rows that name
%   its Slurm state and exit code (from sacct, or else scontrol), its log
%   and the log's last error line; the others are kept. Ctrl-C
%   cancels the job. tools/slurm-local.sh starts a one-node Slurm on this
%   machine for trying it; docs/cluster.md tells more.
%
%   Refused before any work: an OUTDIR that is the dataset, lies inside
%   it or holds it (links resolved), and a dataset in which two targets
%   would get one name (a folder multi with groundtruth_rect.2.txt beside
%   a folder multi.2), naming both. A result that cannot be written stops
%   the run with 'Cannot write FILE: REASON' (colourpf:write); every file
%   is written whole or not at all.
%
%   Locally, in Octave, the workers are octave-cli processes this session
%   starts, each running sequence after sequence (see BENCHMARKWORKER); in
%   MATLAB they are parfor's. A seeded track is the same in any process
%   (see COLOURTRACK's 'Seed'), so the tracks and scores are the same
%   whatever the number of workers, and the same as those of
%   BENCHMARKSEQUENCE or RUNTRACKER with the same seed and parameters.
%   SIGTERM or SIGINT to this session ends it at once and the local
%   workers at their next frame, and no file of theirs is left behind.
%
%   Example:
%     runbenchmark('data/OTB100', 'results');
%     runbenchmark('data/OTB100', 'results', 'Sets', ...
%                  {'default', {}; 'lambda30', {'Lambda', 30}});
%     runbenchmark('data/OTB100', 'results', 'Engine', 'slurm', ...
%                  'SlurmPartition', 'short', 'SlurmTime', 30);
%
%   See also BENCHMARKSEQUENCE, BENCHMARKTASK, BENCHMARKWORKER, COLOURTRACK, TRACKSCORES,
%   RUNTRACKER.

if nargin < 2
  error('colourpf:benchmark', 'Usage: runbenchmark(dataset, outdir, name, value, ...)');
end
[sets, workers, tracked, engine, cluster, common] = benchmark_options(varargin);
if ~ischar(dataset) || exist(dataset, 'dir') ~= 7
  error('colourpf:benchmark', 'No such dataset folder: %s', char(dataset));
end
folders = sequence_folders(dataset);
if isempty(folders)
  error('colourpf:benchmark', 'No sequence folders in %s: expected folders holding img/ and groundtruth_rect.txt', dataset);
end
if ~ischar(outdir)
  error('colourpf:output', 'The output folder must be a folder name');
end
if pathsoverlap(outdir, dataset)
  error('colourpf:output', 'The output folder %s overlaps the dataset %s: choose a folder outside it', ...
        outdir, dataset);
end
distinct_targets(folders);
if exist(outdir, 'dir') ~= 7 && ~mkdir(outdir)
  error('colourpf:output', 'Cannot make the output folder %s', outdir);
end

tasks = {};
for s = 1:size(sets, 1)
  if ~tracked
    [~, options] = timelimit([common, sets{s, 2}]);
    trackoptions(options);  % every set's parameters checked before any work
  end
  for q = 1:numel(folders)
    tasks{end + 1} = [{folders{q}, outdir, sets{s, 1}}, common, sets{s, 2}];
  end
end
log = fullfile(outdir, 'progress.txt');
kept = false(size(tasks));
if tracked
  workers = 0;
else
  [kept, rows] = resumeplan(tasks);
  if any(kept)
    fprintf('Kept the results of %d of %d sequence runs from an earlier run into %s; %d to track\n', ...
            sum(kept), numel(tasks), outdir, sum(~kept));
  end
  [fid, reason] = fopen(log, 'w');
  if fid < 0
    error('colourpf:write', 'Cannot write %s: %s', log, reason);
  end
  fclose(fid);
  workers = min(workers, sum(~kept));
end
todo = tasks(~kept);
clock = tic;
if tracked
  rows = cellfun(@gather_rows, tasks, 'UniformOutput', false);
elseif strcmp(engine, 'slurm') && ~isempty(todo)
  rows(~kept) = slurmengine(todo, cluster, log, size(sets, 1) > 1);
  workers = 'Slurm';
elseif ~isempty(todo)
  rows(~kept) = run_tasks(todo, workers, log, size(sets, 1) > 1);
end
rows = [rows{:}];
seconds = toc(clock);

files.table = fullfile(outdir, 'results.csv');
files.precision = fullfile(outdir, 'precision_plot.png');
files.success = fullfile(outdir, 'success_plot.png');
write_table(files.table, rows);
[labels, precision, success] = dataset_curves(rows, sets(:, 1));
curveplot(files.precision, 0:50, precision, labels.precision, ...
          {'PRECISION PLOT', 'LOCATION ERROR THRESHOLD (PX)', 10, 'LEGEND: PRECISION AT 20 PX'}, 'right');
curveplot(files.success, (0:20) / 20, success, labels.success, ...
          {'SUCCESS PLOT', 'OVERLAP THRESHOLD', 0.2, 'LEGEND: AREA UNDER THE CURVE'}, 'left');
print_summary(rows, sets(:, 1), workers, seconds, files);
if nargout > 0
  results = rows;
end
end

function rows = run_tasks(tasks, workers, log, show_set)
% The rows of every task, in the workers or, for one worker, here; the
% first error that stopped a task (a result that cannot be written) is
% raised once all have ended.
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

function [sets, workers, tracked, engine, cluster, common] = benchmark_options(args)
% The runner's own parameters (the Slurm engine's checked by SLURMOPTIONS);
% the others go to every set.
if mod(numel(args), 2) ~= 0
  error('colourpf:benchmark:pairs', 'Parameters come in name, value pairs');
end
sets = {'default', {}};
workers = core_count();
tracked = false;
engine = 'local';
slurm = {};
common = {};
for k = 1:2:numel(args)
  name = args{k};
  value = args{k + 1};
  if ischar(name) && strcmpi(name, 'Sets')
    if ~iscell(value) || size(value, 2) ~= 2 || isempty(value) || ~iscellstr(value(:, 1)) ...
       || ~all(cellfun(@iscell, value(:, 2))) ...
       || any(cellfun(@isempty, regexp(value(:, 1), '^[A-Za-z0-9][A-Za-z0-9_.-]*$', 'once'))) ...
       || numel(unique(value(:, 1))) < size(value, 1)
      error('colourpf:benchmark:Sets', ['Parameter ''Sets'' must be an S x 2 cell of distinct names ' ...
            '(letters, digits, _ . -) and parameter lists, e.g. {''default'', {}; ''fine'', {''Particles'', 600}}']);
    end
    sets = value;
  elseif ischar(name) && strcmpi(name, 'Workers')
    if ~isnumeric(value) || ~isscalar(value) || ~isreal(value) || value < 1 || value ~= round(value)
      error('colourpf:benchmark:Workers', 'Parameter ''Workers'' must be a whole number of at least 1');
    end
    workers = double(value);
  elseif ischar(name) && strcmpi(name, 'Tracked')
    if ~(islogical(value) || isnumeric(value)) || ~isscalar(value)
      error('colourpf:benchmark:Tracked', 'Parameter ''Tracked'' must be true or false');
    end
    tracked = logical(value);
  elseif ischar(name) && strcmpi(name, 'Engine')
    if ~ischar(value) || ~any(strcmpi(value, {'local', 'slurm'}))
      error('colourpf:benchmark:Engine', 'Parameter ''Engine'' must be ''local'' or ''slurm''');
    end
    engine = lower(value);
  elseif ischar(name) && strncmpi(name, 'Slurm', 5)
    slurm(end + 1:end + 2) = {name, value};
  else
    common(end + 1:end + 2) = {name, value};
  end
end
cluster = slurmoptions(slurm);
if ~isempty(slurm) && ~strcmp(engine, 'slurm')
  error('colourpf:benchmark:Engine', 'Parameter ''%s'' needs ''Engine'', ''slurm''', slurm{1});
end
end

function folders = sequence_folders(dataset)
% The folders under dataset that hold img/ or a groundtruth_rect file, in
% the order of their names.
listing = dir(dataset);
names = sort({listing([listing.isdir]).name});
folders = {};
for k = 1:numel(names)
  folder = fullfile(dataset, names{k});
  if names{k}(1) ~= '.' && (exist(fullfile(folder, 'img'), 'dir') == 7 ...
                            || ~isempty(dir(fullfile(folder, 'groundtruth_rect*.txt'))))
    folders{end + 1} = folder;
  end
end
end

function distinct_targets(folders)
% Refuses a dataset in which two targets would share a name, and so one
% track and one score row, naming both ground-truth files (a folder
% without ground truth names its row after itself).
named = {};
where = {};
for q = 1:numel(folders)
  name = foldername(folders{q});
  try
    found = truthfiles(folders{q}, name);
  catch err
    if strcmp(err.identifier, 'colourpf:sequence:targets')
      rethrow(err);
    end
    found = {name, folders{q}};
  end
  named = [named, found(:, 1)'];
  where = [where, found(:, 2)'];
end
[sorted, order] = sort(named);
same = find(strcmp(sorted(1:end - 1), sorted(2:end)), 1);
if ~isempty(same)
  error('colourpf:benchmark', 'Two targets of the dataset would be named %s: %s and %s; rename one of the folders', ...
        sorted{same}, where{order(same)}, where{order(same + 1)});
end
end

function rows = gather_rows(task)
% The score rows BENCHMARKSEQUENCE wrote for the targets the sequence of
% task has now, a row with a message for each missing.
[rows, found] = taskrows(task);
folder_out = fullfile(task{2}, task{3});
for t = find(~found)
  rows(t).message = sprintf('No score row %s.mat in %s: track it first (benchmarksequence)', ...
                            rows(t).sequence, folder_out);
end
end

function write_table(file, rows)
text = sprintf('set,sequence,frames,precision20,success,mean_centre_error,frames_per_second,error\n');
for r = rows
  text = [text, sprintf('%s,%s,%d,%.4f,%.4f,%.2f,%.1f,%s\n', csv_text(r.set), csv_text(r.sequence), ...
                        r.frames, r.precision, r.success, r.centre_error, r.frames_per_second, csv_text(r.message))];
end
writeresult(file, 'text', text);
end

function text = csv_text(text)
if any(text == ',' | text == '"' | text == 10 | text == 13)
  text = ['"' strrep(text, '"', '""') '"'];
end
end

function [labels, precision, success] = dataset_curves(rows, setnames)
% Per set, the mean of the curves of its scored targets (no message, and
% at least one frame with ground truth), and the legend texts with the
% value at 20 px and the area under the success curve.
precision = NaN(numel(setnames), 51);
success = NaN(numel(setnames), 21);
labels.precision = cell(1, numel(setnames));
labels.success = cell(1, numel(setnames));
scored = cellfun(@isempty, {rows.message}) & ~cellfun(@(c) any(isnan(c)), {rows.precision_curve});
for s = 1:numel(setnames)
  mine = rows(strcmp({rows.set}, setnames{s}) & scored);
  if ~isempty(mine)
    precision(s, :) = mean(vertcat(mine.precision_curve), 1);
    success(s, :) = mean(vertcat(mine.success_curve), 1);
  end
  labels.precision{s} = sprintf('%s %.3f', setnames{s}, precision(s, 21));
  labels.success{s} = sprintf('%s %.3f', setnames{s}, mean(success(s, :)));
end
end

function print_summary(rows, setnames, workers, seconds, files)
fprintf('\n%-16s %9s %7s %9s %8s %9s %9s\n', 'set', 'targets', 'failed', 'precision', 'success', 'error px', 'frames/s');
for s = 1:numel(setnames)
  mine = rows(strcmp({rows.set}, setnames{s}));
  ok = mine(cellfun(@isempty, {mine.message}));
  frames = sum([ok.frames]);
  fprintf('%-16s %9d %7d %9.3f %8.3f %9.1f %9.0f\n', setnames{s}, numel(mine), numel(mine) - numel(ok), ...
          mean([ok.precision]), mean([ok.success]), mean([ok.centre_error]), ...
          frames / sum([ok.frames] ./ [ok.frames_per_second]));
end
failed = rows(~cellfun(@isempty, {rows.message}));
for r = 1:min(numel(failed), 5)
  fprintf('failed: %s [%s]: %s\n', failed(r).sequence, failed(r).set, failed(r).message);
end
if numel(failed) > 5
  fprintf('failed: %d more, see %s\n', numel(failed) - 5, files.table);
end
if ischar(workers)
  fprintf('%d targets in %.1f s on %s\n', numel(rows), seconds, workers);
elseif workers == 0
  fprintf('%d targets gathered from their score rows\n', numel(rows));
else
  fprintf('%d targets in %.1f s with %d worker(s)\n', numel(rows), seconds, workers);
end
fprintf('table            %s\n', files.table);
fprintf('precision plot   %s\n', files.precision);
fprintf('success plot     %s\n', files.success);
end

function n = core_count()
if exist('nproc', 'builtin') || exist('nproc', 'file')
  n = nproc();
else
  n = feature('numcores');
end
end

%!error <No such dataset folder> runbenchmark(tempname(), tempname())
%!error <Parameter 'Workers' must be a whole number of at least 1> runbenchmark(tempdir(), tempname(), 'Workers', 1.5)
