function outcome = benchmarktask(task, total, log, show_set)
%BENCHMARKTASK One sequence of RUNBENCHMARK, run by one of its workers.
%   OUTCOME = BENCHMARKTASK(TASK, TOTAL, LOG, SHOW_SET) runs
%   BENCHMARKSEQUENCE(TASK{:}) in this process, prints a progress line for
%   each of its rows and the count of the TOTAL sequences left, and
%   appends the lines to the file LOG, which every worker shares.
%   SHOW_SET adds the parameter set to the lines. OUTCOME.rows holds the
%   rows; OUTCOME.failure is [] or the identifier and message of the error
%   that stopped the task (a result that cannot be written), which
%   RUNBENCHMARK raises.
%
%   The seeded tracks (see COLOURTRACK's 'Seed') are the same in any
%   process, so the rows are the same whatever ran before them in the
%   worker and however many workers there are.
%
%   See also RUNBENCHMARK, BENCHMARKSEQUENCE, BENCHMARKWORKER.

outcome = struct('rows', [], 'failure', []);
try
  rows = benchmarksequence(task{:});
  outcome.rows = rows;
  write_progress(rows, total, log, show_set);
catch err
  outcome.failure = struct('identifier', err.identifier, 'message', err.message);
end
end

function write_progress(rows, total, log, show_set)
lines = arrayfun(@(row) progressline(row, show_set), rows, 'UniformOutput', false);
% The line goes to the log's end in one write; the lines up to the end of
% that write count the sequences done, whatever other workers append.
[fid, reason] = fopen(log, 'a');
if fid < 0
  error('colourpf:write', 'Cannot write %s: %s', log, reason);
end
line = sprintf('%s\n', strjoin(lines, ' | '));
count = fwrite(fid, line, 'char');
if exist('OCTAVE_VERSION', 'builtin')
  count = count * (fflush(fid) == 0);
end
written = ftell(fid);
fclose(fid);
if count ~= numel(line)
  error('colourpf:write', 'Cannot write %s: the line of %s did not reach it', log, rows(1).sequence);
end
fid = fopen(log, 'r');
done = sum(fread(fid, written, '*char') == 10);
fclose(fid);
fprintf('%s\n', lines{:});
fprintf('  %d of %d done, %d left\n', done, total, max(total - done, 0));
if exist('OCTAVE_VERSION', 'builtin')
  fflush(stdout);
end
end
