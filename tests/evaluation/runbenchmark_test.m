% runbenchmark on a small dataset written here: two short generated
% sequences in the variant layouts (.png frames numbered from 5; .jpg
% frames with two targets), a broken one and one with a frame cut short.
% Two workers and one give the same table and tracks, the same as
% runtracker's; the broken sequence is reported and the others are scored.

%!function [table, text] = read_table(file)
%! % The lines of results.csv with the frames/s column left out.
%! text = fileread(file);
%! table = regexprep(strsplit(strtrim(text), char(10)), '^(([^,]*,){6})[^,]*', '$1');

%!test
%! data = tempname();
%! out = tempname();
%! unwind_protect
%!   sequencefolder(fullfile(data, 'alpha'), 12, {'groundtruth_rect.txt'}, 'png', 5);
%!   sequencefolder(fullfile(data, 'beta'), 10, {'groundtruth_rect.2.txt', 'groundtruth_rect.1.txt'}, 'jpg');
%!   mkdir(fullfile(data, 'broken', 'img'));
%!   fid = fopen(fullfile(data, 'broken', 'img', '0001.jpg'), 'w');
%!   fprintf(fid, 'not an image');
%!   fclose(fid);
%!   fid = fopen(fullfile(data, 'broken', 'groundtruth_rect.txt'), 'w');
%!   fprintf(fid, '1,2,3\n');
%!   fclose(fid);
%!   sequencefolder(fullfile(data, 'gamma'), 8);
%!   cut = fullfile(data, 'gamma', 'img', '0006.png');  % its data cut short
%!   bytes = fileread(cut);
%!   fid = fopen(cut, 'w');
%!   fwrite(fid, bytes(1:200));
%!   fclose(fid);
%!   mkdir(fullfile(data, 'notes'));  % no frames, no truth: not a sequence
%!
%!   sets = {'default', {}; 'few', {'Particles', 50}};
%!   rows = runbenchmark(data, fullfile(out, 'two'), 'Sets', sets, 'Workers', 2);
%!   printed = evalc('runbenchmark(data, fullfile(out, ''one''), ''Sets'', sets, ''Workers'', 1);');
%!   [two, text] = read_table(fullfile(out, 'two', 'results.csv'));
%!   assert(read_table(fullfile(out, 'one', 'results.csv')), two);
%!
%!   assert(numel(rows), 10);
%!   assert({rows.sequence}, repmat({'alpha', 'beta.1', 'beta.2', 'broken', 'gamma'}, 1, 2));
%!   assert({rows.set}, [repmat({'default'}, 1, 5), repmat({'few'}, 1, 5)]);
%!   assert([rows.frames], [12 10 10 0 5 12 10 10 0 5]);
%!   good = [1 2 3 6 7 8];
%!   assert(all([rows(good).precision] == 1) && all([rows(good).success] > 0.6));
%!   assert(isempty([rows(good).message]));
%!   assert(rows(4).message, ['The ground-truth file ' fullfile(data, 'broken', 'groundtruth_rect.txt') ...
%!                           ', line 1, is not four numbers x y w h: ''1,2,3''']);
%!   assert(~isempty(strfind(printed, 'broken [default]                         FAILED: The ground-truth file')));
%!   assert(~isempty(strfind(printed, '8 of 8 done, 0 left')));
%!   % A frame that cannot be read stops its sequence; the frames before it
%!   % are tracked, written and scored.
%!   assert(strncmp(rows(5).message, 'Stopped at frame 6 of 8: The frame ', 35));
%!   assert(size(readtruth(rows(5).track)), [5 4]);
%!   assert(rows(5).precision, 1);
%!   log = strsplit(strtrim(fileread(fullfile(out, 'two', 'progress.txt'))), char(10));
%!   assert(sort(regexprep(log, ' .*', '')), {'alpha', 'alpha', 'beta.1', 'beta.1', 'broken', 'broken', 'gamma', 'gamma'});
%!   assert(numel(two), 11);
%!   assert(two{1}, 'set,sequence,frames,precision20,success,mean_centre_error,,error');  % no frames/s
%!   assert(strncmp(two{5}, 'default,broken,0,NaN,NaN,NaN,,"The ground-truth file', 50));
%!
%!   % The rows each sequence wrote beside its tracks, gathered again.
%!   evalc('gathered = runbenchmark(data, fullfile(out, ''two''), ''Sets'', sets, ''Tracked'', true);');
%!   assert(gathered, rows);
%!   delete(fullfile(out, 'one', 'few', 'alpha.mat'));
%!   evalc('gathered = runbenchmark(data, fullfile(out, ''one''), ''Sets'', sets, ''Tracked'', true);');
%!   assert(gathered(6).message, ['No score row alpha.mat in ' fullfile(out, 'one', 'few') ...
%!                                ': track it first (benchmarksequence)']);
%!
%!   track = readtruth(fullfile(out, 'two', 'few', 'alpha.txt'));
%!   assert(size(track), [12 4]);
%!   % The same track files whatever the number of workers, and the same
%!   % as runtracker's with the same seed and parameters.
%!   for file = {'default/alpha.txt', 'default/beta.1.txt', 'default/beta.2.txt', 'default/gamma.txt', ...
%!               'few/alpha.txt', 'few/beta.1.txt', 'few/beta.2.txt', 'few/gamma.txt'}
%!     assert(fileread(fullfile(out, 'one', file{1})), fileread(fullfile(out, 'two', file{1})));
%!   end
%!   evalc('runtracker(fullfile(data, ''alpha''), '''', fullfile(out, ''alone''), ''Particles'', 50, ''Progress'', ''off'');');
%!   assert(fileread(fullfile(out, 'alone', 'track.txt')), fileread(fullfile(out, 'two', 'few', 'alpha.txt')));
%!   assert(exist(fullfile(out, 'two', 'default', 'beta.2.txt'), 'file'), 2);
%!   for plot = {'precision_plot.png', 'success_plot.png'}
%!     picture = imread(fullfile(out, 'two', plot{1}));
%!     assert(size(picture), [440 640 3]);
%!     assert(any(picture(:) ~= 255));
%!   end
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir(false, 'local');
%!   for folder = {data, out}
%!     if exist(folder{1}, 'dir')
%!       rmdir(folder{1}, 's');
%!     end
%!   end
%! end_unwind_protect

%!error <No such dataset folder> runbenchmark(tempname(), tempname())
%!error <Parameter 'Workers' must be a whole number of at least 1> runbenchmark(tempdir(), tempname(), 'Workers', 0)
%!test
%! data = tempname();
%! mkdir(fullfile(data, 'alpha', 'img'));
%! unwind_protect
%!   out = tempname();
%!   try
%!     runbenchmark(data, out, 'Sets', {'default', {}; 'typo', {'Particls', 50}});
%!   catch err
%!   end
%!   assert(regexp(err.message, '^Unknown parameter ''Particls''; the parameters are'), 1);
%!   assert(err.identifier, 'colourpf:track:unknown');
%!   assert(exist(fullfile(out, 'progress.txt'), 'file'), 0);
%!   % The runner's refusals and the tracker's, each with its identifier,
%!   % all before anything is written.
%!   cases = {
%!     {'Workers'},                        'colourpf:benchmark:pairs'
%!     {'Workers', 0},                     'colourpf:benchmark:Workers'
%!     {'Tracked', 'yes'},                 'colourpf:benchmark:Tracked'
%!     {'Sets', {'a b', {}}},              'colourpf:benchmark:Sets'
%!     {'Bins', 0},                        'colourpf:track:Bins'
%!     {'Sets', {'fine', {'Lambda', -1}}}, 'colourpf:track:Lambda'
%!   };
%!   for c = 1:size(cases, 1)
%!     assert(refusal_identifier(@() runbenchmark(data, out, cases{c, 1}{:})), cases{c, 2});
%!     assert(exist(fullfile(out, 'progress.txt'), 'file'), 0);
%!   end
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(data, 's');
%!   if exist(out, 'dir')
%!     rmdir(out, 's');
%!   end
%! end_unwind_protect

%!error <Parameter 'Tracked' must be true or false> runbenchmark(tempdir(), tempname(), 'Tracked', 'yes')
%!error <Parameter 'Sets' must be an S x 2 cell of distinct names> runbenchmark(tempdir(), tempname(), 'Sets', {'a b', {}})
