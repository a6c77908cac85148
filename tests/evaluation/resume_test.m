% runbenchmark into an OUTDIR that holds an earlier run's results: only
% what has no result yet is tracked (failed sequences again), a set whose
% parameters changed is tracked anew, and the Slurm engine's parameters
% are checked before any work.

%!function [rows, printed, log] = run_again(data, out, varargin)
%! printed = evalc('rows = runbenchmark(data, out, ''Workers'', 1, varargin{:});');
%! % The first target of each line of progress.txt.
%! log = regexprep(strsplit(strtrim(fileread(fullfile(out, 'progress.txt'))), char(10)), ' .*', '');

%!test
%! data = tempname();
%! out = tempname();
%! unwind_protect
%!   write_dataset(data);
%!   sets = {'default', {}; 'few', {'Particles', 50}};
%!   [first, printed, log] = run_again(data, out, 'Sets', sets);
%!   assert(isempty(strfind(printed, 'Kept')));
%!   assert(sort(log), sort(repmat({'alpha', 'beta.1', 'broken'}, 1, 2)));
%!   % Everything scored is kept; the broken sequence is tried again.
%!   [rows, printed, log] = run_again(data, out, 'Sets', sets);
%!   assert(~isempty(strfind(printed, sprintf('Kept the results of 4 of 6 sequence runs from an earlier run into %s; 2 to track', out))));
%!   assert(log, {'broken', 'broken'});
%!   assert(rows, first);
%!   % A target without its row, and its sequence's other target, again.
%!   delete(fullfile(out, 'few', 'beta.2.mat'));
%!   delete(fullfile(out, 'default', 'alpha.mat'));
%!   [rows, printed, log] = run_again(data, out, 'Sets', sets);
%!   assert(~isempty(strfind(printed, 'Kept the results of 2 of 6')));
%!   assert(sort(log), sort({'alpha', 'broken', 'beta.1', 'broken'}));
%!   assert(rmfield(rows, 'frames_per_second'), rmfield(first, 'frames_per_second'));
%!   % Changed parameters: that set is tracked anew, the other kept.
%!   sets{2, 2} = {'Particles', 60};
%!   before = rows;
%!   [rows, printed, log] = run_again(data, out, 'Sets', sets);
%!   assert(~isempty(strfind(printed, 'Kept the results of 2 of 6')));
%!   assert(sort(log), sort({'alpha', 'beta.1', 'broken', 'broken'}));
%!   assert(rows(1:4), before(1:4));  % frames/s too: not tracked again
%!   % The parameters given to every set count as the set's too.
%!   [rows, printed] = run_again(data, out, 'Sets', sets, 'Lambda', 25);
%!   assert(isempty(strfind(printed, 'Kept')));
%!   % 'Tracked' gathers what is there and tracks nothing.
%!   evalc('gathered = runbenchmark(data, out, ''Sets'', sets, ''Lambda'', 25, ''Tracked'', true);');
%!   assert(gathered, rows);
%! unwind_protect_cleanup
%!   remove_folders(data, out);
%! end_unwind_protect

%!test
%! % Refused before any work: nothing is written.
%! data = tempname();
%! out = tempname();
%! mkdir(fullfile(data, 'alpha', 'img'));
%! cases = {
%!   {'Engine', 'pbs'}, 'Engine', 'Parameter ''Engine'' must be ''local'' or ''slurm'''
%!   {'SlurmPartition', 'short'}, 'Engine', 'Parameter ''SlurmPartition'' needs ''Engine'', ''slurm'''
%!   {'Engine', 'slurm', 'SlurmPartition', 'a b'}, 'SlurmPartition', 'Parameter ''SlurmPartition'' must be a partition name without spaces'
%!   {'Engine', 'slurm', 'SlurmAccount', 7}, 'SlurmAccount', 'Parameter ''SlurmAccount'' must be an account name without spaces'
%!   {'Engine', 'slurm', 'SlurmTime', 'soon'}, 'SlurmTime', 'Parameter ''SlurmTime'' must be a whole number of minutes, or a Slurm time'
%!   {'Engine', 'slurm', 'SlurmTime', 0.5}, 'SlurmTime', 'Parameter ''SlurmTime'' must be a whole number of minutes'
%!   {'Engine', 'slurm', 'SlurmMemory', '4 GB'}, 'SlurmMemory', 'Parameter ''SlurmMemory'' must be a whole number of megabytes, or a Slurm size'
%!   {'Engine', 'slurm', 'SlurmMaxRunning', 0}, 'SlurmMaxRunning', 'Parameter ''SlurmMaxRunning'' must be a whole number of at least 1'
%!   {'Engine', 'slurm', 'SlurmArgs', '--qos=short'}, 'SlurmArgs', 'Parameter ''SlurmArgs'' must be a cell of sbatch arguments'
%!   {'Engine', 'slurm', 'SlurmQueue', 'short'}, 'unknown', 'Unknown parameter ''SlurmQueue''; the Slurm engine''s parameters are'
%! };
%! unwind_protect
%!   for k = 1:size(cases, 1)
%!     message = '';
%!     try
%!       runbenchmark(data, out, cases{k, 1}{:});
%!     catch err
%!       message = err.message;
%!       assert(err.identifier, ['colourpf:benchmark:' cases{k, 2}]);
%!     end
%!     assert(strncmp(message, cases{k, 3}, numel(cases{k, 3})), sprintf('%s: %s', cases{k, 3}, message));
%!     assert(exist(out, 'dir'), 0);
%!   end
%! unwind_protect_cleanup
%!   remove_folders(data);
%! end_unwind_protect

%!test
%! % Without Slurm's commands the engine says so, and submits nothing.
%! data = tempname();
%! out = tempname();
%! write_dataset(data);
%! search = getenv('PATH');
%! unwind_protect
%!   setenv('PATH', tempname());
%!   message = '';
%!   try
%!     runbenchmark(data, out, 'Engine', 'slurm');
%!   catch err
%!     message = err.message;
%!   end
%!   assert(message, ['''Engine'', ''slurm'' needs Slurm''s commands sbatch, squeue and scancel ' ...
%!                    'on the PATH; missing: sbatch, squeue, scancel']);
%!   assert(exist(fullfile(out, 'results.csv'), 'file'), 0);
%! unwind_protect_cleanup
%!   setenv('PATH', search);
%!   remove_folders(data, out);
%! end_unwind_protect
