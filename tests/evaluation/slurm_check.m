function slurm_check(data, out)
% SLURM_CHECK Runs a small dataset (see WRITE_DATASET) through runbenchmark
% locally and on the Slurm that SLURM_CONF names, and fails unless the two
% give the same tracks, bit for bit, and the same table; then checks the
% Slurm engine's resume, a failed task's row and an array index beyond the
% task list. Called by slurm_test.sh.
write_dataset(data);
sets = {'default', {}; 'few', {'Particles', 50}};
local = runbenchmark(data, fullfile(out, 'local'), 'Sets', sets, 'Workers', 2);
slurm_out = fullfile(out, 'slurm');
slurm = runbenchmark(data, slurm_out, 'Sets', sets, 'Engine', 'slurm', 'SlurmTime', 10, ...
                     'SlurmMemory', '500M', 'SlurmMaxRunning', 4, 'SlurmArgs', {'--job-name=colourpf-check'});
same_run(local, slurm);
for row = local(~cellfun(@isempty, {local.track}))
  track = strrep(row.track, fullfile(out, 'local'), slurm_out);
  check(isequal(fileread(row.track), fileread(track)), 'The tracks %s and %s differ', row.track, track);
end
check(isequal(table(fullfile(out, 'local')), table(slurm_out)), 'The results.csv tables differ');
% The cluster's parameters reached every task: the one-node Slurm's
% jobcomp/filetxt log beside its configuration holds a line per task.
logged = regexp(fileread(fullfile(fileparts(getenv('SLURM_CONF')), 'jobcomp.txt')), ...
                'Name=colourpf-check [^\n]*', 'match');
check(numel(logged) == 6 && all(~cellfun(@isempty, regexp(logged, 'TimeLimit=10 .*mem=500M', 'once'))), ...
      'The tasks did not get the time limit and memory: %s', strjoin(logged, char(10)));

% Again into the same folder: the scored sequences are kept. A task
% whose process fails (its score row cannot be written: a folder takes
% its name) is a failed row with its Slurm state, exit code and its log's
% last error line; the others' rows are those of the local run.
delete(fullfile(slurm_out, 'few', 'alpha.mat'));
delete(fullfile(slurm_out, 'default', 'alpha.mat'));
mkdir(fullfile(slurm_out, 'default', 'alpha.mat'));
printed = evalc('again = runbenchmark(data, slurm_out, ''Sets'', sets, ''Engine'', ''slurm'');');
check(~isempty(strfind(printed, 'Kept the results of 2 of 6 sequence runs')), 'Not resumed: %s', printed);
check(~isempty(regexp(printed, 'Slurm job \d+: 4 tasks', 'once')), 'Not four tasks: %s', printed);
check(~isempty(regexp(again(1).message, ['^Slurm task \d+_1 ended without a score row: state FAILED, ' ...
                                          'exit code 1:0; its log .*_slurm/\d+_1\.log: error: Cannot write .*alpha\.mat: Is a directory$'], 'once')), ...
      'Unexpected message of a failed task: %s', again(1).message);
same_run(local(2:end), again(2:end));

% An array index beyond the task list fails, on Slurm too.
lists = dir(fullfile(slurm_out, '_slurm', 'tasks-*.mat'));
[status, output] = system(sprintf('sbatch --wait --array=%d -o %s %s %s 2>&1', 99, ...
                                  fullfile(out, 'beyond.log'), fullfile(slurm_out, '_slurm', 'job.sh'), ...
                                  fullfile(slurm_out, '_slurm', lists(end).name)));
check(status ~= 0, 'Array task 99 succeeded: %s', output);
log = fileread(fullfile(out, 'beyond.log'));
check(~isempty(strfind(log, 'Array task 99 is not one of the 4 tasks')), 'Array task 99: %s', log);
end

function same_run(a, b)
% The same rows but for the speed and the tracks' folder.
strip = @(rows) rmfield(rows, {'frames_per_second', 'track'});
check(isequaln(strip(a), strip(b)), 'The runs'' rows differ');
end

function lines = table(folder)
% The lines of folder/results.csv without the frames/s column.
lines = regexprep(strsplit(strtrim(fileread(fullfile(folder, 'results.csv'))), char(10)), '^(([^,]*,){6})[^,]*', '$1');
end

function check(ok, varargin)
if ~ok
  error('slurm_check:failed', varargin{:});
end
end
