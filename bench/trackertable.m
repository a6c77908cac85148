function rows = trackertable(folders, results, labels)
%TRACKERTABLE Score the tracks of several trackers and print one table.
%   TRACKERTABLE(FOLDERS, RESULTS, LABELS) prints, as a Markdown table, the
%   precision at 20 px, the success score and the frames per second of each
%   tracker LABELS{j} on each benchmark folder FOLDERS{i}, whose tracker
%   results are in RESULTS{i}/LABELS{j}:
%     track.txt    the track, one x,y,w,h line per frame (1-based)
%     seconds.txt  SECONDS FRAMES LOST: time spent tracking (frames not
%                  read), frames tracked, frames the tracker said it lost
%     error.txt    why the run failed, if it did
%   Every track is scored by TRACKSCORES against FOLDERS{i}/
%   groundtruth_rect.txt, so all trackers are scored alike. A failed or
%   missing run is a row with its reason.
%   ROWS = TRACKERTABLE(...) also returns the rows as a struct array
%   (sequence, tracker, precision, success, fps, note).
%
%   See also TRACKSCORES, READTRUTH.

fprintf('| sequence | frames | target | tracker | precision@20 | success | frames/s | note |\n');
fprintf('|---|---|---|---|---|---|---|---|\n');
rows = struct('sequence', {}, 'tracker', {}, 'precision', {}, 'success', {}, 'fps', {}, 'note', {});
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
    row = struct('sequence', sequence, 'tracker', labels{j}, 'precision', NaN, ...
                 'success', NaN, 'fps', NaN, 'note', '');
    if isempty(truth)
      row.note = failure;
    else
      row = score_run(row, fullfile(results{i}, labels{j}), truth);
    end
    rows(end + 1) = row;
    fprintf('| %s | %s | %s | %s | %s | %s | %s |\n', shown, shape, labels{j}, ...
            figure_text('%.3f', row.precision), figure_text('%.3f', row.success), ...
            figure_text('%.0f', row.fps), row.note);
    shape = ' | ';
    shown = '';
  end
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

function text = figure_text(format, value)
if isnan(value)
  text = '-';
else
  text = sprintf(format, value);
end
end
