function [rows, means] = trackertable(folders, results, labels)
%TRACKERTABLE Score the tracks of several trackers and print one table.
%   TRACKERTABLE(FOLDERS, RESULTS, LABELS) prints, as a Markdown table, the
%   precision at 20 px, the success score and the frames per second of each
%   tracker LABELS{j} on each benchmark folder FOLDERS{i}, whose tracker
%   results are in RESULTS{i}/LABELS{j}:
%     track.txt    the track, one x,y,w,h line per frame (1-based)
%     seconds.txt  SECONDS FRAMES LOST: time spent tracking (frames not
%                  read), frames tracked, frames the tracker said it lost
%     error.txt    why the run failed, if it did
%   or, for a tracker run with several seeds, one such folder per seed,
%   RESULTS{i}/LABELS{j}/seed-S. A tracker's figures over seeds are their
%   mean, with the lowest and the highest in brackets; frames per second is
%   the mean. Every track is scored by TRACKSCORES against FOLDERS{i}/
%   groundtruth_rect.txt, so all trackers are scored alike. A failed or
%   missing run is a row with its reason (a failed seed is noted and left
%   out of the mean).
%
%   The last rows give each tracker's mean over the sequences; for several
%   seeds, the mean over the sequences is taken seed by seed and its mean,
%   lowest and highest are shown.
%
%   [ROWS, MEANS] = TRACKERTABLE(...) also returns the rows as a struct
%   array (sequence, tracker, precision, success, fps, note, and per seed:
%   seeds, precisions, successes), and the mean rows alike, with sequence
%   'mean'.
%
%   See also TRACKSCORES, READTRUTH.

fprintf('| sequence | frames | target | tracker | precision@20 | success | frames/s | note |\n');
fprintf('|---|---|---|---|---|---|---|---|\n');
rows = struct('sequence', {}, 'tracker', {}, 'precision', {}, 'success', {}, 'fps', {}, ...
              'note', {}, 'seeds', {}, 'precisions', {}, 'successes', {});
for i = 1:numel(folders)
  sequence = foldername(folders{i});
  shown = sequence;
  try
    truth = readtruth(fullfile(folders{i}, 'groundtruth_rect.txt'));
    shape = sprintf('%d | %.0f x %.0f', size(truth, 1), truth(1, 3), truth(1, 4));
  catch err
    truth = [];
    shape = ' | ';
    failure = err.message;
  end
  for j = 1:numel(labels)
    row = empty_row(sequence, labels{j});
    if isempty(truth)
      row.note = failure;
    else
      row = score_seeds(row, fullfile(results{i}, labels{j}), truth);
    end
    rows(end + 1) = row;
    print_row(row, shown, shape);
    shape = ' | ';
    shown = '';
  end
end
means = rows([]);
shown = 'mean';
for j = 1:numel(labels)
  means(j) = mean_row(rows(strcmp({rows.tracker}, labels{j})), labels{j});
  print_row(means(j), shown, ' | ');
  shown = '';
end
end

function row = empty_row(sequence, tracker)
row = struct('sequence', sequence, 'tracker', tracker, 'precision', NaN, 'success', NaN, ...
             'fps', NaN, 'note', '', 'seeds', [], 'precisions', [], 'successes', []);
end

function print_row(row, shown, shape)
fprintf('| %s | %s | %s | %s | %s | %s | %s |\n', shown, shape, row.tracker, ...
        spread_text(row.precision, row.precisions), spread_text(row.success, row.successes), ...
        figure_text('%.0f', row.fps), row.note);
end

function row = score_seeds(row, run, truth)
% Scores the run in the folder run, or each of its seed-S folders.
seeds = seed_folders(run);
if isempty(seeds)
  row = score_run(row, run, truth);
  return;
end
fps = [];
notes = {};
for s = seeds
  one = score_run(empty_row(row.sequence, row.tracker), fullfile(run, sprintf('seed-%d', s)), truth);
  if ~isempty(one.note)
    notes{end + 1} = sprintf('seed %d: %s', s, one.note);
  end
  if ~isnan(one.success)
    row.seeds(end + 1) = s;
    row.precisions(end + 1) = one.precision;
    row.successes(end + 1) = one.success;
    fps(end + 1) = one.fps;
  end
end
if ~isempty(row.seeds)
  row.precision = mean(row.precisions);
  row.success = mean(row.successes);
  row.fps = mean(fps);
end
if ~isempty(row.seeds)
  notes = [{sprintf('seeds %s', seed_text(row.seeds))}, notes];
end
row.note = strjoin(notes, '; ');
end

function seeds = seed_folders(run)
% The seeds S of the folders run/seed-S, in increasing order.
seeds = [];
listing = dir(fullfile(run, 'seed-*'));
for k = 1:numel(listing)
  s = str2double(listing(k).name(6:end));
  if listing(k).isdir && ~isnan(s)
    seeds(end + 1) = s;
  end
end
seeds = sort(seeds);
end

function text = seed_text(seeds)
% Seeds as a range A-B when they are consecutive, else as a list.
if numel(seeds) > 2 && all(diff(seeds) == 1)
  text = sprintf('%d-%d', seeds(1), seeds(end));
else
  text = strjoin(arrayfun(@(s) sprintf('%d', s), seeds, 'UniformOutput', false), ', ');
end
end

function row = mean_row(rows, tracker)
% The mean over the sequences of one tracker's rows; seed by seed when the
% rows hold the same seeds.
row = empty_row('mean', tracker);
scored = rows(~isnan([rows.success]));
if isempty(scored)
  row.note = 'nothing scored';
  return;
end
row.precision = mean([scored.precision]);
row.success = mean([scored.success]);
row.fps = mean([scored.fps]);
seeds = scored(1).seeds;
if ~isempty(seeds) && all(arrayfun(@(r) isequal(r.seeds, seeds), scored))
  row.seeds = seeds;
  row.precisions = mean(vertcat(scored.precisions), 1);
  row.successes = mean(vertcat(scored.successes), 1);
  row.note = sprintf('seeds %s', seed_text(seeds));
end
if numel(scored) < numel(rows)
  row.note = strjoin([{row.note}, {sprintf('over %d of %d sequences', numel(scored), numel(rows))}], '; ');
  row.note = regexprep(row.note, '^; ', '');
end
end

function row = score_run(row, run, truth)
% Scores the run whose results are in the folder run; a failure is noted instead.
failed = fullfile(run, 'error.txt');
if exist(failed, 'file') == 2
  row.note = ['failed: ' strtrim(fileread(failed))];
  return;
end
if exist(fullfile(run, 'track.txt'), 'file') ~= 2 || exist(fullfile(run, 'seconds.txt'), 'file') ~= 2
  row.note = 'no result';
  return;
end
try
  track = readtruth(fullfile(run, 'track.txt'));
  timing = sscanf(fileread(fullfile(run, 'seconds.txt')), '%f');
catch err
  row.note = ['unreadable result: ' err.message];
  return;
end
scores = trackscores(track, truth);
row.precision = scores.precision;
row.success = scores.success;
row.fps = timing(2) / timing(1);
notes = {};
if size(track, 1) ~= size(truth, 1)
  notes{end + 1} = sprintf('%d track boxes for %d truth lines', size(track, 1), size(truth, 1));
end
if numel(timing) > 2 && timing(3) > 0
  notes{end + 1} = sprintf('reported the target lost in %d frames', timing(3));
end
row.note = strjoin(notes, '; ');
end

function text = spread_text(value, values)
% A score, and for several seeds the lowest and highest in brackets.
text = figure_text('%.3f', value);
if numel(values) > 1
  text = sprintf('%s (%.3f-%.3f)', text, min(values), max(values));
end
end

function text = figure_text(format, value)
if isnan(value)
  text = '-';
else
  text = sprintf(format, value);
end
end
