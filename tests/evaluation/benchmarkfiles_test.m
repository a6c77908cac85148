% The files of a dataset run on small datasets written here: target names
% that would clash, rows of targets no longer in the dataset, an output
% folder overlapping the dataset, the time limit of a sequence, names
% with a newline and the first box of a numbered ground-truth file.

%!function message = refusal(call)
%! message = '';
%! try
%!   call();
%! catch err
%!   message = err.message;
%! end
%!endfunction

%!function remove(varargin)
%! confirm_recursive_rmdir(false, 'local');
%! for k = 1:nargin
%!   if exist(varargin{k}, 'dir')
%!     rmdir(varargin{k}, 's');
%!   end
%! end
%!endfunction

%!test
%! % Two targets that would share a name, and a file, are refused before
%! % any work, naming both ground-truth files.
%! root = tempname();
%! data = fullfile(root, 'data');
%! out = fullfile(root, 'out');
%! unwind_protect
%!   sequencefolder(fullfile(data, 'multi'), 3, {'groundtruth_rect.1.txt', 'groundtruth_rect.2.txt'});
%!   sequencefolder(fullfile(data, 'multi.2'), 3, {'groundtruth_rect.txt'});
%!   assert(refusal(@() runbenchmark(data, out, 'Workers', 1)), ...
%!          ['Two targets of the dataset would be named multi.2: ' fullfile(data, 'multi', 'groundtruth_rect.2.txt') ...
%!           ' and ' fullfile(data, 'multi.2', 'groundtruth_rect.txt') '; rename one of the folders']);
%!   rmdir(fullfile(data, 'multi.2'), 's');
%!   sequencefolder(fullfile(data, 'multi'), 3, {'groundtruth_rect.02.txt'});
%!   assert(refusal(@() runbenchmark(data, out, 'Workers', 1)), ...
%!          ['The ground-truth files ' fullfile(data, 'multi', 'groundtruth_rect.02.txt') ' and ' ...
%!           fullfile(data, 'multi', 'groundtruth_rect.2.txt') ' would both be the target multi.2: rename one']);
%!   assert(exist(out, 'dir'), 0);
%! unwind_protect_cleanup
%!   remove(root);
%! end_unwind_protect

%!test
%! % 'Tracked' gathers the rows of the dataset's targets as they are now:
%! % not cup.1.mat for the folder cup, not the row of a target since taken
%! % out of the dataset.
%! root = tempname();
%! data = fullfile(root, 'data');
%! out = fullfile(root, 'out');
%! unwind_protect
%!   sequencefolder(fullfile(data, 'cup'), 3, {'groundtruth_rect.txt'});
%!   sequencefolder(fullfile(data, 'cup.1'), 3, {'groundtruth_rect.txt'});
%!   sequencefolder(fullfile(data, 'multi'), 3, {'groundtruth_rect.1.txt', 'groundtruth_rect.2.txt'});
%!   evalc('rows = runbenchmark(data, out, ''Workers'', 1, ''Particles'', 50);');
%!   assert({rows.sequence}, {'cup', 'cup.1', 'multi.1', 'multi.2'});
%!   evalc('gathered = runbenchmark(data, out, ''Tracked'', true);');
%!   assert(gathered, rows);
%!   delete(fullfile(data, 'multi', 'groundtruth_rect.2.txt'));
%!   evalc('gathered = runbenchmark(data, out, ''Tracked'', true);');
%!   assert({gathered.sequence}, {'cup', 'cup.1', 'multi.1'});
%!   assert(numel(strsplit(strtrim(fileread(fullfile(out, 'results.csv'))), char(10))), 4);
%! unwind_protect_cleanup
%!   remove(root);
%! end_unwind_protect

%!test
%! % An output folder that is the dataset, lies inside it, holds it, or
%! % reaches it through a link, is refused before anything is written.
%! root = tempname();
%! data = fullfile(root, 'data');
%! unwind_protect
%!   sequencefolder(fullfile(data, 'default'), 3, {'groundtruth_rect.txt'});
%!   sequencefolder(fullfile(data, 'groundtruth_rect'), 3, {'groundtruth_rect.txt'});
%!   truth = fileread(fullfile(data, 'default', 'groundtruth_rect.txt'));
%!   symlink(data, fullfile(root, 'link'));
%!   for out = {data, [data filesep], fullfile(data, 'default'), fullfile(data, 'new', 'out'), root, ...
%!              fullfile(root, 'link', 'out'), fullfile(data, '..', 'data')}
%!     assert(refusal(@() runbenchmark(data, out{1}, 'Workers', 1)), ...
%!            ['The output folder ' out{1} ' overlaps the dataset ' data ': choose a folder outside it']);
%!   end
%!   assert(refusal(@() runbenchmark(fullfile(root, 'link'), data, 'Tracked', true)), ...
%!          ['The output folder ' data ' overlaps the dataset ' fullfile(root, 'link') ': choose a folder outside it']);
%!   assert(exist(fullfile(data, 'new'), 'dir'), 0);
%!   assert(exist(fullfile(data, 'results.csv'), 'file'), 0);
%!   assert(fileread(fullfile(data, 'default', 'groundtruth_rect.txt')), truth);
%!   % A lone sequence with its results inside its own folder: refused too.
%!   row = benchmarksequence(fullfile(data, 'default'), data, 'default');
%!   assert(row.message, ['The output folder ' fullfile(data, 'default') ' overlaps the sequence folder ' ...
%!                        fullfile(data, 'default') ': choose one outside it']);
%!   assert(fileread(fullfile(data, 'default', 'groundtruth_rect.txt')), truth);
%!   % A sibling whose name starts like the dataset's is no overlap.
%!   evalc('rows = runbenchmark(data, [data ''2''], ''Workers'', 1, ''Particles'', 50);');
%!   assert(isempty([rows.message]));
%! unwind_protect_cleanup
%!   remove(root, [data '2']);
%! end_unwind_protect

%!test
%! % A sequence past its time limit is a failed row: the run stops between
%! % frames, in this process, and keeps the frames tracked.
%! root = tempname();
%! data = fullfile(root, 'data');
%! out = fullfile(root, 'out');
%! unwind_protect
%!   sequencefolder(fullfile(data, 'slow'), 12, {'groundtruth_rect.txt'});
%!   sequencefolder(fullfile(data, 'quick'), 3, {'groundtruth_rect.txt'});
%!   evalc(['rows = runbenchmark(data, out, ''Workers'', 1, ''Particles'', 50, ' ...
%!          '''Sets'', {''default'', {''BeforeFrame'', @(k) pause(k > 3)}}, ''TimeLimit'', 2.5);']);
%!   assert({rows.sequence}, {'quick', 'slow'});
%!   assert(rows(1).message, '');
%!   % Frames 4 on take a second each: the limit passes at one of them (or,
%!   % on a machine slow enough, while the frames are checked).
%!   stopped = regexp(rows(2).message, '^Stopped at frame (\d+) of 12: The time limit of 2.5 s passed \(TimeLimit\)$', 'tokens', 'once');
%!   if isempty(stopped)
%!     assert(rows(2).message, 'The time limit of 2.5 s passed (TimeLimit) while the frames were checked');
%!   else
%!     frames = str2double(stopped{1}) - 1;
%!     assert(frames >= 1 && frames < 12 && rows(2).frames == frames);
%!     assert(size(readtruth(rows(2).track)), [frames 4]);
%!   end
%!   assert(~isempty(strfind(fileread(fullfile(out, 'results.csv')), 'The time limit of 2.5 s passed')));
%!   for bad = {-1, 0, 'long', [1 2]}
%!     assert(refusal(@() runbenchmark(data, out, 'TimeLimit', bad{1})), ...
%!            'Parameter ''TimeLimit'' must be a number of seconds above 0, or [] for a minute and a second per frame');
%!   end
%! unwind_protect_cleanup
%!   remove(root);
%! end_unwind_protect

%!test
%! % A newline in a sequence's name is one line of progress, and the count
%! % of sequences done stays right.
%! root = tempname();
%! data = fullfile(root, 'data');
%! unwind_protect
%!   sequencefolder(fullfile(data, sprintf('new\nline')), 3, {'groundtruth_rect.txt'});
%!   sequencefolder(fullfile(data, 'plain'), 3, {'groundtruth_rect.txt'});
%!   printed = evalc('runbenchmark(data, fullfile(root, ''out''), ''Workers'', 1, ''Particles'', 50);');
%!   assert(~isempty(strfind(printed, 'new?line ')));
%!   assert(~isempty(strfind(printed, '2 of 2 done, 0 left')));
%!   assert(isempty(strfind(printed, '3 of 2 done')));
%!   assert(numel(strsplit(strtrim(fileread(fullfile(root, 'out', 'progress.txt'))), char(10))), 2);
%! unwind_protect_cleanup
%!   remove(root);
%! end_unwind_protect

%!test
%! % The first box of a numbered ground-truth file, when it cannot start a
%! % track, is refused naming that file.
%! root = tempname();
%! folder = fullfile(root, 'pair');
%! unwind_protect
%!   sequencefolder(folder, 3, {'groundtruth_rect.1.txt'});
%!   fid = fopen(fullfile(folder, 'groundtruth_rect.2.txt'), 'w');
%!   fprintf(fid, '900,900,10,10\n1,1,10,10\n1,1,10,10\n');
%!   fclose(fid);
%!   rows = benchmarksequence(folder, fullfile(root, 'out'), 'default', 'Particles', 50);
%!   assert(rows(1).message, '');
%!   assert(rows(2).message, ['The box 900 900 10 10 lies outside the 320 x 240 frames (its centre must be inside) ' ...
%!                            '(the first line of ' fullfile(folder, 'groundtruth_rect.2.txt') ')']);
%! unwind_protect_cleanup
%!   remove(root);
%! end_unwind_protect
