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
%! assert(double(seq.read(2)), 255 * ones(20, 30, 3));
%! assert(seq.read(3), uint8(100 * ones(20, 30, 3)));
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
%! % Frame 2's header gives its size: refused before any frame is read.
%! refused(@() opensequence(d), 'The frame .*0002.png is 30 x 21, unlike the first frame \(30 x 20\)');
%! delete(fullfile(d, 'img', '0002.png'));
%! refused(@() opensequence(d, [40 4 10 8]), 'The box 40 4 10 8 lies outside the 30 x 20 frames');
%! refused(@() opensequence(d, [3 4 0 8]), 'The box 3 4 0 8 must have a positive width and height');
%! refused(@() opensequence(d, '3 4 ten 8'), 'The box must be four numbers x y w h, not ''3 4 ten 8''');
%! refused(@() opensequence(d, '10 10 0.5 0.5'), 'The box 10 10 0.5 0.5 covers no pixel centre');
%! refused(@() opensequence(d, [10.5 10 1 1]), 'The box 10.5 10 1 1 covers no pixel centre');
%! assert(opensequence(d, [10.3 10.3 1 1]).box, [10.3 10.3 1 1]);
%! mkdir(fullfile(d, 'empty', 'img'));
%! refused(@() opensequence(fullfile(d, 'empty')), 'No frames in .*img: expected image files such as 0001.jpg');
%! write_text(d, 'groundtruth_rect.txt', sprintf('3 4 10 8\n3 4 10\n'));
%! refused(@() opensequence(d), 'line 2, is not four numbers');
%! % A first line that is no box names the file; a box given instead is fine.
%! write_text(d, 'groundtruth_rect.txt', sprintf('NaN NaN NaN NaN\n3 4 10 8\n'));
%! refused(@() opensequence(d), '^The box must be four finite numbers x y w h \(the first line of .*groundtruth_rect.txt\)$');
%! write_text(d, 'groundtruth_rect.txt', sprintf('3 4 0 8\n'));
%! refused(@() opensequence(d), '^The box 3 4 0 8 must have a positive width and height \(the first line of .*groundtruth_rect.txt\)$');
%! assert(opensequence(d, [3 4 10 8]).box, [3 4 10 8]);
%! remove(d);

%!test
%! % A video is refused without a box, and when ffmpeg cannot read it.
%! d = tempname(); mkdir(d);
%! clip = write_text(d, 'clip.mp4', 'not a video');
%! refused(@() opensequence(clip), 'A video needs an initial box x y w h: .*clip.mp4');
%! refused(@() opensequence(clip, [1 1 4 4]), 'Cannot read the video .*clip.mp4|needs ffmpeg, which is not installed');
%! remove(d);

%!test
%! % Numbered names are taken by number, hidden files are skipped, and a
%! % byte-order mark is no part of the ground truth's first line.
%! d = tempname(); mkdir(d);
%! for k = 1:12
%!   imwrite(uint8(10 * k * ones(6, 8, 3)), fullfile(d, sprintf('%d.png', k)));
%! end
%! imwrite(uint8(zeros(3, 3, 3)), fullfile(d, '._1.png'));
%! write_text(d, '.DS_Store', 'not a frame');
%! bom = char([239 187 191]);
%! write_text(d, 'groundtruth_rect.txt', [bom sprintf('2 2 3 3\n')]);
%! seq = opensequence(d);
%! assert(seq.count, 12);
%! for k = 1:12
%!   assert(seq.read(k), uint8(10 * k * ones(6, 8, 3)));
%! end
%! assert(seq.box, [2 2 3 3]);
%! write_text(d, 'groundtruth_rect.txt', [bom sprintf('2 2 3\n')]);
%! refused(@() opensequence(d), ['line 1, is not four numbers x y w h: ''2 2 3''$']);
%! remove(d);

%!test
%! % A frame whose header is sound but whose data is cut passes the checks
%! % and fails when read, naming the frame.
%! d = fixture({uint8(zeros(20, 30, 3)), uint8(zeros(20, 30, 3)), uint8(zeros(20, 30, 3))}, '');
%! cut = fullfile(d, 'img', '0002.png');
%! imwrite(uint8(255 * rand(20, 30, 3)), cut);
%! fid = fopen(cut); bytes = fread(fid, Inf, 'uint8=>uint8'); fclose(fid);
%! fid = fopen(cut, 'w'); fwrite(fid, bytes(1:100)); fclose(fid);
%! seq = opensequence(d, [3 4 10 8]);
%! assert(seq.count, 3);
%! refused(@() seq.read(2), '^The frame .*0002.png cannot be read: .');
%! assert(double(seq.read(3)), zeros(20, 30, 3));
%! remove(d);

%!function [file, frames] = video_fixture(folder, name, count, options)
%! % A lossless video of count 48 x 64 frames: a red square moving right
%! % over a green-blue gradient.
%! frames = zeros(48, 64, 3, count, 'uint8');
%! [x, y] = meshgrid(1:64, 1:48);
%! for k = 1:count
%!   img = cat(3, 20 + 0 * x, 60 + 2 * y, 100 + x);
%!   inside = x >= 10 + 2 * k & x < 22 + 2 * k & y >= 18 & y < 30;
%!   img(:, :, 1) = img(:, :, 1) + 200 * inside;
%!   img(:, :, 2) = img(:, :, 2) .* ~inside;
%!   img(:, :, 3) = img(:, :, 3) .* ~inside;
%!   frames(:, :, :, k) = img;
%!   imwrite(frames(:, :, :, k), fullfile(folder, sprintf('f%02d.png', k)));
%! end
%! [~, ~, ext] = fileparts(name);
%! encoded = fullfile(folder, ['encoded' ext]);
%! status = system(sprintf('ffmpeg -v error -nostdin -framerate 10 -i %s -c:v png %s -y %s', ...
%!                         fullfile(folder, 'f%02d.png'), options, encoded));
%! assert(status, 0);
%! delete(fullfile(folder, 'f*.png'));
%! file = fullfile(folder, name);
%! movefile(encoded, file);
%!endfunction

%!test
%! % A video comes through the pipe frame by frame, exactly as encoded,
%! % with no file left in the temporary folder, and tracks.
%! d = tempname(); mkdir(d);
%! [clip, frames] = video_fixture(d, 'clip with ''quote''.mov', 12, '');
%! scratch = fullfile(d, 'tmp'); mkdir(scratch);
%! old_tmp = getenv('TMPDIR'); setenv('TMPDIR', scratch);
%! seq = opensequence(clip, [12 18 12 12]);
%! assert([seq.count seq.size], [12 48 64]);
%! for k = [1 2 5 12 3]
%!   assert(seq.read(k), frames(:, :, :, k));
%! end
%! [track, info] = colourtrack(seq, [], 'Particles', 100, 'Progress', 'off');
%! seq.close();
%! setenv('TMPDIR', old_tmp);
%! assert(numel(dir(scratch)), 2);
%! assert(info.stopped, 0);
%! truth = [12 + 2 * (1:12)' 18 + 0 * (1:12)' 12 + 0 * (1:12)' 12 + 0 * (1:12)'];
%! assert(trackscores(track, truth).precision, 1);
%! % Matroska lists no frame count: the packets are counted.
%! assert(opensequence(video_fixture(d, 'clip.mkv', 5, ''), [12 18 12 12]).count, 5);
%! remove(d);

%!test
%! % A video cut short yields fewer frames than its container lists: the
%! % read fails naming the frame, and colourtrack keeps the track so far.
%! d = tempname(); mkdir(d);
%! clip = video_fixture(d, 'clip.mov', 12, '-movflags +faststart');
%! fid = fopen(clip); bytes = fread(fid, Inf, 'uint8=>uint8'); fclose(fid);
%! fid = fopen(clip, 'w'); fwrite(fid, bytes(1:round(0.6 * end))); fclose(fid);
%! seq = opensequence(clip, [12 18 12 12]);
%! assert(seq.count, 12);
%! [track, info] = colourtrack(seq, [], 'Particles', 50, 'Progress', 'off');
%! seq.close();
%! k = info.stopped;
%! assert(k > 1 && k < 12);
%! assert(size(track), [k - 1, 4]);
%! assert(size(info.centre), [k - 1, 2]);
%! assert(info.error, sprintf('The video %s has no frame %d: it ended after %d of the 12 frames its container lists', ...
%!                            clip, k, k - 1));
%! remove(d);

%!test
%! % A file without a video stream says so.
%! d = tempname(); mkdir(d);
%! sound = fullfile(d, 'sound.wav');
%! assert(system(sprintf('ffmpeg -v error -nostdin -f lavfi -i sine -t 0.2 -y %s', sound)), 0);
%! refused(@() opensequence(sound, [1 1 4 4]), ['^The file ' regexptranslate('escape', sound) ' has no video stream$']);
%! remove(d);
