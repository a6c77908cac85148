% readtruth and opensequence on small files written here.

%!function file = write_text(folder, name, text)
%! file = fullfile(folder, name);
%! fid = fopen(file, 'w');
%! fwrite(fid, text);
%! fclose(fid);
%!endfunction

%!function folder = fixture(frames, truth)
%! % A benchmark folder: img/0001.png ... of frames{k}, and the ground truth.
%! folder = tempname();
%! mkdir(fullfile(folder, 'img'));
%! for k = 1:numel(frames)
%!   imwrite(frames{k}, fullfile(folder, 'img', sprintf('%04d.png', k)));
%! end
%! if ~isempty(truth)
%!   write_text(folder, 'groundtruth_rect.txt', truth);
%! end
%!endfunction

%!function refused(call, pattern)
%! % call() must fail with a message matching the pattern.
%! try
%!   call();
%! catch err
%!   assert(~isempty(regexp(err.message, pattern, 'once')), 'message ''%s'' does not match ''%s''', err.message, pattern);
%!   return;
%! end
%! error('accepted, expected an error matching ''%s''', pattern);
%!endfunction

%!function remove(folder)
%! confirm_recursive_rmdir(false, 'local');
%! rmdir(folder, 's');
%!endfunction

%!test
%! % Commas, tabs, spaces, their mixtures, CRLF ends and blank last lines.
%! d = tempname(); mkdir(d);
%! text = sprintf('1,2,30,40\r\n5\t6\t7\t8\n9 10  11 12\n1.5, 2e1 ,\t-3 4\nNaN,NaN,NaN,NaN\n\n \n');
%! boxes = readtruth(write_text(d, 'gt.txt', text));
%! assert(boxes(1:4, :), [1 2 30 40; 5 6 7 8; 9 10 11 12; 1.5 20 -3 4]);
%! assert(all(isnan(boxes(5, :))) && rows(boxes) == 5);
%! remove(d);

%!test
%! % Each malformed line is named by its number.
%! d = tempname(); mkdir(d);
%! bad = {'1 2 3', '1 2 3 4 5', '1 2 x 4', '1,,2,3', '', '1 2 3 4abc', '0x10 1 2 3'};
%! for k = 1:numel(bad)
%!   file = write_text(d, 'gt.txt', sprintf('1 2 3 4\n%s\n5 6 7 8\n', bad{k}));
%!   refused(@() readtruth(file), ['^' regexptranslate('escape', sprintf( ...
%!     'The ground-truth file %s, line 2, is not four numbers x y w h: ''%s''', file, bad{k})) '$']);
%! end
%! write_text(d, 'empty.txt', sprintf('\n\n'));
%! refused(@() readtruth(fullfile(d, 'empty.txt')), 'holds no boxes');
%! refused(@() readtruth(fullfile(d, 'none.txt')), 'No ground-truth file .*none.txt');
%! remove(d);

%!test
%! % A benchmark folder: frames in name order, sizes, the first box, the truth.
%! frames = {uint8(zeros(20, 30, 3)), uint8(255 * ones(20, 30, 3)), uint8(100 * ones(20, 30))};
%! d = fixture(frames, sprintf('3,4,10,8\n4,4,10,8\n5,4,10,8\n'));
%! write_text(fullfile(d, 'img'), 'notes.txt', 'not a frame');
%! seq = opensequence(d);
%! assert([seq.count seq.size], [3 20 30]);
%! assert(seq.box, [3 4 10 8]);
%! assert(seq.truth(3, :), [5 4 10 8]);
%! assert(seq.read(2), 255 * ones(20, 30, 3));
%! assert(seq.read(3), 100 * ones(20, 30, 3));
%! % A box given as text wins over the first ground-truth line.
%! seq = opensequence(d, '1 2 5 5');
%! assert(seq.box, [1 2 5 5]);
%! remove(d);

%!test
%! % Frames straight in the folder, no ground truth: a box must be given.
%! d = tempname(); mkdir(d);
%! imwrite(uint8(zeros(10, 12, 3)), fullfile(d, 'a.jpg'));
%! refused(@() opensequence(d), 'has no groundtruth_rect.txt: give the initial box x y w h');
%! seq = opensequence(d, [2 2 4 4]);
%! assert(isempty(seq.truth) && seq.count == 1);
%! remove(d);

%!test
%! % Bad input is refused with the name of what is wrong.
%! d = fixture({uint8(zeros(20, 30, 3)), uint8(zeros(21, 30, 3))}, sprintf('3 4 10 8\n'));
%! refused(@() opensequence(fullfile(d, 'missing')), 'No such folder or video file: .*missing');
%! refused(@() opensequence(d, [40 4 10 8]), 'The box 40 4 10 8 lies outside the 30 x 20 frames');
%! refused(@() opensequence(d, [3 4 0 8]), 'The box 3 4 0 8 must have a positive width and height');
%! refused(@() opensequence(d, '3 4 ten 8'), 'The box must be four numbers x y w h, not ''3 4 ten 8''');
%! seq = opensequence(d);
%! refused(@() seq.read(2), 'The frame .*0002.png is 30 x 21, unlike the first frame \(30 x 20\)');
%! mkdir(fullfile(d, 'empty', 'img'));
%! refused(@() opensequence(fullfile(d, 'empty')), 'No frames in .*img: expected image files such as 0001.jpg');
%! write_text(d, 'groundtruth_rect.txt', sprintf('3 4 10 8\n3 4 10\n'));
%! refused(@() opensequence(d), 'line 2, is not four numbers');
%! remove(d);

%!test
%! % A video is refused without a box, and when ffmpeg cannot read it.
%! d = tempname(); mkdir(d);
%! clip = write_text(d, 'clip.mp4', 'not a video');
%! refused(@() opensequence(clip), 'A video needs an initial box x y w h: .*clip.mp4');
%! refused(@() opensequence(clip, [1 1 4 4]), 'Cannot read the video .*clip.mp4|needs ffmpeg, which is not installed');
%! remove(d);
