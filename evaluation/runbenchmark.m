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
[sets, workers, tracked, engine, cluster, common] = benchmarkoptions(varargin);
folders = checkdataset(dataset, outdir);
tasks = plantasks(folders, outdir, sets, common, tracked);
log = fullfile(outdir, 'progress.txt');
show_set = size(sets, 1) > 1;
if tracked
  clock = tic;
  rows = cellfun(@gatherrows, tasks, 'UniformOutput', false);
  workers = 0;
else
  [kept, rows] = startrun(tasks, outdir, log);
  workers = min(workers, sum(~kept));
  todo = tasks(~kept);
  clock = tic;
  if strcmp(engine, 'slurm') && ~isempty(todo)
    rows(~kept) = slurmengine(todo, cluster, log, show_set);
    workers = 'Slurm';
  elseif ~isempty(todo)
    rows(~kept) = runlocal(todo, workers, log, show_set);
  end
end
rows = [rows{:}];
seconds = toc(clock);
files = writetableplots(outdir, rows, sets(:, 1));
printsummary(rows, sets(:, 1), workers, seconds, files);
if nargout > 0
  results = rows;
end
end

%!error <No such dataset folder> runbenchmark(tempname(), tempname())
%!error <Parameter 'Workers' must be a whole number of at least 1> runbenchmark(tempdir(), tempname(), 'Workers', 1.5)
