function printsummary(rows, setnames, workers, seconds, files)
% RUNBENCHMARK's closing lines: per set the targets, failures and mean
% scores, the first failures' messages, the time and the files written.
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
