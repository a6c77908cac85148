function rows = benchmarksequence(folder, outdir, setname, varargin)
%BENCHMARKSEQUENCE Track and score one benchmark sequence folder.
%   ROWS = BENCHMARKSEQUENCE(FOLDER, OUTDIR) tracks each target of the
%   sequence FOLDER with COLOURTRACK, writes its track into OUTDIR in the
%   benchmarks' format (OUTDIR/default/NAME.txt, see WRITETRACK) and its
%   score row beside it (NAME.mat, the variable row), and returns the
%   rows. This is the work RUNBENCHMARK does for each sequence, one
%   self-contained call, so that a cluster's job array can run one
%   sequence per task.
%   ROWS = BENCHMARKSEQUENCE(FOLDER, OUTDIR, SETNAME, NAME, VALUE, ...)
%   names the parameter set (the subfolder of OUTDIR) and passes the
%   parameters on to COLOURTRACK.
%
%   FOLDER holds the frames (img/0001.jpg, ... of any type IMREAD reads,
%   numbered from any start) and the ground truth: groundtruth_rect.txt
%   for one target (NAME is the folder's name), or groundtruth_rect.1.txt,
%   groundtruth_rect.2.txt, ... for several (NAME is the folder's name
%   followed by .1, .2, ...), each tracked from its first box.
%
%   ROWS is a struct array, one element per target: set, sequence, frames,
%   precision (at 20 px), success, centre_error (mean, pixels),
%   frames_per_second (tracking, the reading of the frames not counted),
%   message ('' or what went wrong), track (the file written),
%   precision_curve (1 x 51: share of frames within 0, 1, ..., 50 px) and
%   success_curve (1 x 21: share of frames whose overlap is above 0,
%   0.05, ..., 1). A target that cannot be tracked (unreadable frames, bad
%   ground truth, ...) gives a row with its message and NaN scores; one
%   whose run stopped at a frame that could not be read keeps its partial
%   track and its scores over the frames tracked, with the message
%   'Stopped at frame K of N: ...'. No error is thrown; a row with a
%   message counts as failed in RUNBENCHMARK's plots and means. RUNBENCHMARK(..., 'Tracked', true) gathers the rows
%   of a dataset from the NAME.mat files.
%
%   Example:
%     rows = benchmarksequence('data/Basketball', 'results');
%
%   See also RUNBENCHMARK, COLOURTRACK, TRACKSCORES.

if nargin < 3 || isempty(setname)
  setname = 'default';
end
name = foldername(folder);
folder_out = fullfile(outdir, setname);
try
  [limit, options] = timelimit(varargin);
  if exist(folder, 'dir') ~= 7
    error('colourpf:sequence', 'No such sequence folder: %s', folder);
  end
  if pathsoverlap(folder_out, folder)
    error('colourpf:output', 'The output folder %s overlaps the sequence folder %s: choose one outside it', ...
          folder_out, folder);
  end
  % Another worker may make it at the same moment.
  if exist(folder_out, 'dir') ~= 7 && ~mkdir(folder_out) && exist(folder_out, 'dir') ~= 7
    error('colourpf:output', 'Cannot make the output folder %s', folder_out);
  end
  targets = truthfiles(folder, name);
  rows = scorerow(setname, name, '');
  rows = rows([]);
  for t = 1:size(targets, 1)
    rows(t) = track_target(folder, targets{t, 2}, targets{t, 1}, folder_out, setname, limit, options);
  end
catch err
  if strcmp(err.identifier, 'colourpf:write')
    rethrow(err);
  end
  rows = scorerow(setname, name, err.message);
end
for t = 1:numel(rows)
  if exist(folder_out, 'dir') == 7
    writeresult(fullfile(folder_out, [rows(t).sequence '.mat']), 'row', rows(t));
  end
end
end

function row = track_target(folder, truth_file, name, folder_out, setname, limit, options)
row = scorerow(setname, name, '');
seq = [];
clock = tic;
try
  truth = readtruth(truth_file);
  try
    seq = opensequence(folder, truth(1, :));
  catch err
    if ~strcmp(err.identifier, 'colourpf:box')
      rethrow(err);
    end
    error('colourpf:truth', '%s (the first line of %s)', err.message, truth_file);
  end
  seq.truth = truth;
  seconds = limit(seq.count);
  passed = @() sprintf('The time limit of %g s passed (TimeLimit)', seconds);
  if toc(clock) > seconds
    error('colourpf:timelimit', '%s while the frames were checked', passed());
  end
  options = [options, {'BeforeFrame', @(k) before_frame(k, clock, seconds, passed, givenbeforeframe(options))}];
  % The seed first, so that a set may give its own; each run repeats.
  [track, info] = colourtrack(seq, [], 'Seed', 0, options{:}, 'Progress', 'off');
  row.track = fullfile(folder_out, [name '.txt']);
  writetrack(row.track, track);
  scores = trackscores(track, truth);
  known = ~isnan(scores.error);
  row.frames = size(track, 1);
  if isfield(info, 'stopped') && info.stopped > 0
    row.message = sprintf('Stopped at frame %d of %d: %s', info.stopped, seq.count, info.error);
  end
  row.precision = scores.precision;
  row.success = scores.success;
  row.centre_error = mean(scores.error(known));
  row.frames_per_second = row.frames / max(info.track_seconds, eps);
  row.precision_curve = mean(repmat(scores.error(known), 1, 51) <= repmat(0:50, sum(known), 1), 1);
  row.success_curve = mean(repmat(scores.overlap(known), 1, 21) > repmat((0:20) / 20, sum(known), 1), 1);
catch err
  if ~isempty(seq)
    seq.close();
  end
  if strcmp(err.identifier, 'colourpf:write')
    rethrow(err);
  end
  row = scorerow(setname, name, err.message);
  return;
end
seq.close();
end

function before_frame(k, clock, seconds, passed, given)
% Stops the run at frame k once the target's time is up; then the
% caller's own 'BeforeFrame', if given.
if toc(clock) > seconds
  error('colourpf:timelimit', '%s', passed());
end
if ~isempty(given)
  given(k);
end
end

%!test
%! out = tempname();
%! row = benchmarksequence(fullfile(tempdir(), 'no such sequence'), out);
%! assert({row.sequence, row.frames, row.message}, {'no such sequence', 0, ...
%!        ['No such sequence folder: ' fullfile(tempdir(), 'no such sequence')]});
%! assert(exist(out, 'dir'), 0);
