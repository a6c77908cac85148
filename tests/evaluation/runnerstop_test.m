% runbenchmark's session stopped by SIGTERM or SIGINT while its two workers
% track: the workers end with it, at their next frame, and nothing is left
% in the temporary folder or the working folder.

%!function pids = descendants(pid)
%! [~, table] = system('ps -e -o pid= -o ppid=');
%! table = reshape(sscanf(table, '%d'), 2, [])';
%! pids = [];
%! parents = pid;
%! while ~isempty(parents)
%!   children = table(ismember(table(:, 2), parents), 1)';
%!   pids = [pids, children];
%!   parents = children;
%! end
%!endfunction

%!function yes = alive(pid)
%! % A process that has not ended (a zombie has).
%! yes = false;
%! fid = fopen(sprintf('/proc/%d/stat', pid), 'r');
%! if fid >= 0
%!   stat = fgetl(fid);
%!   fclose(fid);
%!   state = regexp(stat, '\) (\S)', 'tokens', 'once');
%!   yes = ~isempty(state) && ~strcmp(state{1}, 'Z');
%! end
%!endfunction

%!function number = signal_number(name)
%! signals = SIG();
%! number = signals.(name);
%!endfunction

%!test
%! if exist('/proc/self/stat', 'file') ~= 2 || system('ps -p 1 >/dev/null 2>&1') ~= 0
%!   fprintf('skipped: needs /proc and ps\n');
%!   return;
%! end
%! root = tempname();
%! data = fullfile(root, 'data');
%! for k = 1:3
%!   sequencefolder(fullfile(data, sprintf('seq%d', k)), 60);
%! end
%! mkdir(fullfile(root, 'work'));
%! paths = sprintf('addpath(''%s''); colourpfpath(''%s'');', fileparts(which('colourpfpath')), fileparts(which('lotdraw')));
%! unwind_protect
%!   for signal = {'TERM', 'INT'}
%!     work = fullfile(root, 'work');
%!     temporary = fullfile(root, ['tmp' signal{1}]);
%!     mkdir(temporary);
%!     out = fullfile(root, ['out' signal{1}]);
%!     code = sprintf(['%s runbenchmark(''%s'', ''%s'', ''Workers'', 2, ''Particles'', 50, ' ...
%!                     '''BeforeFrame'', @(k) pause(0.1));'], paths, data, out);
%!     [~, pid] = system(sprintf('(cd ''%s'' && TMPDIR=''%s'' exec octave-cli --norc --no-history --eval "%s") >/dev/null 2>&1 & echo $!', ...
%!                               work, temporary, code));
%!     pid = str2double(pid);
%!     % Both workers tracking (each has taken a task; a sequence takes 6 s).
%!     workers = [];
%!     for wait = 1:300
%!       workers = descendants(pid);
%!       if numel(workers) >= 2 && numel(glob(fullfile(temporary, '*', 'task.*.mat.*'))) == 2
%!         break;
%!       end
%!       pause(0.05);
%!     end
%!     assert(numel(workers) >= 2, 'the runner started no workers');
%!     pause(0.5);
%!     kill(pid, signal_number(signal{1}));
%!     for wait = 1:50
%!       if ~any(arrayfun(@alive, [pid, workers]))
%!         break;
%!       end
%!       pause(0.1);
%!     end
%!     left = [pid, workers];
%!     left = left(arrayfun(@alive, left));
%!     arrayfun(@(p) kill(p, 9), left);
%!     assert(isempty(left), sprintf('SIG%s: processes %s still run 5 s after the runner was stopped', signal{1}, num2str(left)));
%!     assert(numel(dir(temporary)), 2, sprintf('SIG%s: files left in the temporary folder', signal{1}));
%!     assert(numel(dir(work)), 2, sprintf('SIG%s: files left in the working folder', signal{1}));
%!     assert(isempty(strtrim(fileread(fullfile(out, 'progress.txt')))), 'a sequence finished');
%!   end
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(root, 's');
%! end_unwind_protect
