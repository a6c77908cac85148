function files = writetableplots(outdir, rows, setnames)
% RUNBENCHMARK's table of the rows and its precision and success plots, one
% curve per set, in outdir; files names them (.table, .precision,
% .success).
files.table = fullfile(outdir, 'results.csv');
files.precision = fullfile(outdir, 'precision_plot.png');
files.success = fullfile(outdir, 'success_plot.png');
write_table(files.table, rows);
[labels, precision, success] = dataset_curves(rows, setnames);
curveplot(files.precision, 0:50, precision, labels.precision, ...
          {'PRECISION PLOT', 'LOCATION ERROR THRESHOLD (PX)', 10, 'LEGEND: PRECISION AT 20 PX'}, 'right');
curveplot(files.success, (0:20) / 20, success, labels.success, ...
          {'SUCCESS PLOT', 'OVERLAP THRESHOLD', 0.2, 'LEGEND: AREA UNDER THE CURVE'}, 'left');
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
