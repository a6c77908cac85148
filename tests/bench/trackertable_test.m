% trackertable and the benchmark folders of writesequence and benchclip.

%!shared root, truth, track
%! root = tempname();
%! mkdir(fullfile(root, 'seq'));
%! truth = [10 10 20 20; 12 10 20 20; NaN NaN NaN NaN; 15 11 20 22];
%! fid = fopen(fullfile(root, 'seq', 'groundtruth_rect.txt'), 'w');
%! fprintf(fid, '10,10,20,20\n12\t10\t20\t20\nNaN,NaN,NaN,NaN\n15 11 20 22\n\n');
%! fclose(fid);
%! track = [10 10 20 20; 40 10 20 20; 1 1 5 5; 16 12 18 20];
%! mkdir(fullfile(root, 'out', 'good'));
%! fid = fopen(fullfile(root, 'out', 'good', 'track.txt'), 'w');
%! fprintf(fid, '%d,%d,%d,%d\n', track');
%! fclose(fid);
%! fid = fopen(fullfile(root, 'out', 'good', 'seconds.txt'), 'w');
%! fprintf(fid, '0.5 4 2\n');
%! fclose(fid);
%! mkdir(fullfile(root, 'out', 'broken'));
%! fid = fopen(fullfile(root, 'out', 'broken', 'error.txt'), 'w');
%! fprintf(fid, 'out of memory\n');
%! fclose(fid);

%!test
%! % Each run is scored by trackscores against the folder's truth; a
%! % failed run and a missing one are rows with their reason.
%! rows = trackertable({fullfile(root, 'seq')}, {fullfile(root, 'out')}, {'good', 'broken', 'absent'});
%! expected = trackscores(track, truth);
%! assert({rows.sequence}, {'seq', 'seq', 'seq'});
%! assert([rows(1).precision rows(1).success rows(1).fps], [expected.precision expected.success 8], 1e-12);
%! assert(expected.precision, 2 / 3, 1e-12);
%! assert(rows(1).note, 'reported the target lost in 2 frames');
%! assert(rows(2).note, 'failed: out of memory');
%! assert(rows(3).note, 'no result');
%! assert(isnan([rows(2:3).precision rows(2:3).success rows(2:3).fps]));

%!test
%! % A tracker run with several seeds: each seed-S folder is scored, the
%! % row holds their mean and each seed's figures, a failed seed is noted
%! % and left out; the mean over sequences is taken seed by seed.
%! runs = fullfile(root, 'out', 'seeded');
%! shifts = [0 30 3];
%! for s = 0:2
%!   dir_s = fullfile(runs, sprintf('seed-%d', s));
%!   mkdir(dir_s);
%!   fid = fopen(fullfile(dir_s, 'track.txt'), 'w');
%!   fprintf(fid, '%d,%d,%d,%d\n', (truth + [shifts(s + 1) 0 0 0])');
%!   fclose(fid);
%!   fid = fopen(fullfile(dir_s, 'seconds.txt'), 'w');
%!   fprintf(fid, '%g 4 0\n', s + 1);
%!   fclose(fid);
%! end
%! mkdir(fullfile(runs, 'seed-3'));
%! fid = fopen(fullfile(runs, 'seed-3', 'error.txt'), 'w');
%! fprintf(fid, 'stopped\n');
%! fclose(fid);
%! [rows, means] = trackertable({fullfile(root, 'seq'), fullfile(root, 'seq')}, ...
%!                              {fullfile(root, 'out'), fullfile(root, 'out')}, {'seeded', 'good'});
%! one = arrayfun(@(d) trackscores(truth + [d 0 0 0], truth), shifts);
%! assert(rows(1).seeds, 0:2);
%! assert(rows(1).successes, [one.success], 1e-12);
%! assert(rows(1).precisions, [1 0 1], 1e-12);
%! assert([rows(1).precision rows(1).success], [2 / 3, mean([one.success])], 1e-12);
%! assert(rows(1).fps, mean(4 ./ [1 2 3]), 1e-12);
%! assert(rows(1).note, 'seeds 0-2; seed 3: failed: stopped');
%! assert({means.sequence}, {'mean', 'mean'});
%! assert(means(1).successes, [one.success], 1e-12);
%! assert(means(2).success, rows(2).success, 1e-12);
%! assert(isempty(means(2).seeds));

%!test
%! % A folder without ground truth gives every tracker a row saying so.
%! rows = trackertable({fullfile(root, 'nothing')}, {fullfile(root, 'out')}, {'good', 'broken'});
%! assert(numel(rows), 2);
%! assert(all(strncmp({rows.note}, 'No ground-truth file', 20)));

%!test
%! % A written clip reads back as it was made: same pixels, same truth.
%! seq = benchclip('distractor', 2);
%! folder = fullfile(root, 'clip');
%! writesequence(seq, folder);
%! back = opensequence(folder);
%! assert([back.count back.size], [2 480 640]);
%! assert(back.truth, seq.truth);
%! assert(double(back.read(2)), seq.read(2));

%!test
%! % The clips are the same on every call and leave RANDN as it was.
%! randn('state', 7);
%! before = randn('state');
%! a = benchclip('crowd', 2);
%! b = benchclip('crowd', 2);
%! assert(randn('state'), before);
%! assert(a.read(2), b.read(2));
%! assert(a.truth, b.truth);
%! % A target 20 x 40 px (drawn a little larger or smaller with distance).
%! assert(all(abs(a.truth(:, 3:4) ./ [20 40] - 1) < 0.2));

%!test
%! % Behind the board the target has no truth, and it comes out again.
%! seq = benchclip('occlusion');
%! hidden = find(isnan(seq.truth(:, 1)));
%! assert(numel(hidden) > 10 && all(diff(hidden) == 1));
%! assert(~any(isnan(seq.truth(hidden(end) + 1:end, 1))));
%! assert(diff(seq.truth(hidden([1 end]) + [-1; 1], 1)) > 0);

%!error <The clip name must be one of large, occlusion, distractor, crowd> benchclip('huge')
%!error <The frame count must be a whole number of at least 1> benchclip('large', 0)

%!test
%! rmdir(root, 's');
