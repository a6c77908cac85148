function rows = benchmarktask(task, total, log, show_set)
%BENCHMARKTASK One sequence of RUNBENCHMARK, run by one of its workers.
%   ROWS = BENCHMARKTASK(TASK, TOTAL, LOG, SHOW_SET) returns the rows of
%   BENCHMARKSEQUENCE(TASK{:}), prints a progress line for each and the
%   count of the TOTAL sequences left, and appends the lines to the file
%   LOG, which every worker shares. SHOW_SET adds the parameter set to
%   the lines.
%
%   In Octave the sequence runs in an octave-cli of its own, started
%   with this session's path. LOTDRAW draws from the C library's
%   generator, whose position belongs to the process and which nothing
%   can seed from Octave: in a fresh process every sequence starts from
%   the same position, so its track and scores are the same whatever ran
%   before it and however many workers there are. In MATLAB the sequence
%   runs in this process.
%
%   See also RUNBENCHMARK, BENCHMARKSEQUENCE.

rows = in_own_process(task);
lines = arrayfun(@(row) progressline(row, show_set), rows, 'UniformOutput', false);
% The line goes to the log's end in one write; the lines up to the end of
% that write count the sequences done, whatever other workers append.
fid = fopen(log, 'a');
fprintf(fid, '%s\n', strjoin(lines, ' | '));
if exist('OCTAVE_VERSION', 'builtin')
  fflush(fid);
end
written = ftell(fid);
fclose(fid);
fid = fopen(log, 'r');
done = sum(fread(fid, written, '*char') == 10);
fclose(fid);
fprintf('%s\n', lines{:});
fprintf('  %d of %d done, %d left\n', done, total, max(total - done, 0));
if exist('OCTAVE_VERSION', 'builtin')
  fflush(stdout);
end
end

function rows = in_own_process(task)
% BENCHMARKSEQUENCE(task{:}) in a fresh octave-cli with this session's
% path; the task and the rows travel through temporary files.
if ~exist('OCTAVE_VERSION', 'builtin')
  rows = benchmarksequence(task{:});
  return;
end
octave = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
if exist(octave, 'file') ~= 2
  octave = 'octave-cli';
end
files.task = [tempname() '.mat'];
files.rows = [tempname() '.mat'];
search_path = path();
save('-binary', files.task, 'task', 'search_path');
code = sprintf(['load(%s); path(search_path); rows = benchmarksequence(task{:}); ' ...
                'save(''-binary'', %s, ''rows'');'], quoted(files.task), quoted(files.rows));
% One thread for the image reader's OpenMP loops unless the user says
% otherwise: each worker is one core's, and idle OpenMP threads spin.
threads = '';
if isempty(getenv('OMP_NUM_THREADS'))
  threads = 'OMP_NUM_THREADS=1 ';
end
[status, output] = system(sprintf('%s%s --norc --no-history --eval %s 2>&1', ...
                                  threads, shellquote(octave), shellquote(code)));
delete(files.task);
if exist(files.rows, 'file') == 2
  loaded = load(files.rows);
  delete(files.rows);
  rows = loaded.rows;
else
  [~, name, ext] = fileparts(task{1});
  rows = scorerow(task{3}, [name ext], sprintf('Its octave-cli ended with status %d and no result: %s', ...
                  status, strtrim(output)));
end
end

function text = quoted(text)
% text as an Octave string literal.
text = ['''' strrep(text, '''', '''''') ''''];
end
