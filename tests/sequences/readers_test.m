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
%! % The line rules at their edges, each text accepted with its boxes or
%! % refused at its line showing it trimmed; long runs of digits or spaces
%! % are read without the pattern matcher's warning.
%! d = tempname(); mkdir(d);
%! sevens = repmat('7', 1, 300);
%! cases = {
%!   sprintf('1 , 2\t,\t3 \v4\f'),             [1 2 3 4]
%!   sprintf('\v 1,2,3,4 \f\n\n'),             [1 2 3 4]
%!   '+1 -2. .5 -.5e+1',                       [1 -2 0.5 -5]
%!   '1e2 1E-2 2.e1 .5E1',                     [100 0.01 20 5]
%!   '007 +0 1.000 0.0',                       [7 0 1 0]
%!   'nan NaN +naN -Nan',                      NaN(1, 4)
%!   sprintf('1 2 3 4\r5 6 7 8\r'),            [1 2 3 4; 5 6 7 8]
%!   '123456789012345 -12345678901234 9007199254740993 -0', ...
%!     [123456789012345 -12345678901234 str2double('9007199254740993') 0]
%!   [sevens repmat(' ', 1, 500) '1' sprintf('\f,\t') '2 3'], [str2double(sevens) 1 2 3]
%!   sprintf('1 2 3 4\n\n5 6 7 8'),            {2, ''}
%!   sprintf('1 2 3 4\n\r5 6 7 8'),            {2, ''}
%!   sprintf('1 2 3 4\n 1 2 3 4, \n'),         {2, '1 2 3 4,'}
%!   ',1 2 3 4',                               {1, ',1 2 3 4'}
%!   sprintf('1 2 3\f4'),                      {1, sprintf('1 2 3\f4')}
%!   sprintf('1 2 3 4\n5 6 7 8\n+-1 2 3 4'),   {3, '+-1 2 3 4'}
%!   '1e 2 3 4',                               {1, '1e 2 3 4'}
%!   'Inf 2 3 4',                              {1, 'Inf 2 3 4'}
%!   'NAN 2 3 4',                              {1, 'NAN 2 3 4'}
%!   'NaNa 2 3 4',                             {1, 'NaNa 2 3 4'}
%!   '1..2 2 3 4',                             {1, '1..2 2 3 4'}
%!   ['1 2 3 ' char(0) '4'],                   {1, ['1 2 3 ' char(0) '4']}
%!   [sevens ' ' sevens ' ' sevens ' ' sevens 'x'], {1, [sevens ' ' sevens ' ' sevens ' ' sevens 'x']}
%!   [repmat('1 ', 1, 5000) '1'],              {1, [repmat('1 ', 1, 5000) '1']}
%! };
%! for k = 1:rows(cases)
%!   file = write_text(d, 'gt.txt', cases{k, 1});
%!   lastwarn('');
%!   if iscell(cases{k, 2})
%!     try
%!       readtruth(file);
%!       error('case %d accepted', k);
%!     catch err
%!       assert(err.identifier, 'colourpf:truth');
%!       assert(err.message, sprintf('The ground-truth file %s, line %d, is not four numbers x y w h: ''%s''', ...
%!                                   file, cases{k, 2}{1}, cases{k, 2}{2}));
%!     end
%!   else
%!     boxes = readtruth(file);
%!     assert(boxes, cases{k, 2});
%!   end
%!   assert(lastwarn(), '');
%! end
%! % A sign is kept on zero, as STR2DOUBLE keeps it.
%! assert(signbit(readtruth(write_text(d, 'gt.txt', '-0 +0 0 -000'))), logical([1 0 0 1]));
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
%! % Any extension IMREAD knows, in any case, is a frame's; others are not.
%! d = tempname(); mkdir(d);
%! imwrite(uint8(10 * ones(6, 8, 3)), fullfile(d, '1.bmp'));
%! imwrite(uint8(255 * ones(6, 8, 3)), fullfile(d, '2.JPG'));
%! imwrite(uint8(100 * ones(6, 8, 3)), fullfile(d, '10.Png'));
%! write_text(d, 'notes.txt', 'not a frame');
%! write_text(d, 'README', 'not a frame');
%! seq = opensequence(d, [2 2 3 3]);
%! assert(seq.count, 3);
%! assert([seq.read(1)(1) seq.read(3)(1)], uint8([10 100]));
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

%!function img = smooth_frame(k)
%! % A 48 x 64 frame of gentle gradients with a red square at 10 + 4k.
%! [x, y] = meshgrid(1:64, 1:48);
%! img = uint8(cat(3, 100 + 80 * sin(x / 9 + k), 120 + 60 * cos(y / 7), 90 + x + y));
%! img(18:30, 10 + 4 * k:22 + 4 * k, 1) = 230;
%! img(18:30, 10 + 4 * k:22 + 4 * k, 2:3) = 20;
%!endfunction

%!function img = frameimage_of(file)
%! [img, map] = imread(file);
%! if ~isempty(map)
%!   img = round(255 * ind2rgb(img, map));
%! end
%! if size(img, 3) == 1
%!   img = repmat(img, [1 1 3]);
%! end
%!endfunction

%!test
%! % Through the read-ahead reader, PNG frames are imread's bit for bit
%! % (colour, grey, with alpha), in order and out of order, and so are JPEG
%! % frames decoded in this process, of every kind: 4:2:0, 4:2:2, 4:4:4,
%! % grey, progressive, CMYK (Adobe's inverted inks, as red, green and blue
%! % the way frameimage makes imread's inks).
%! assert(exist('framepipe', 'file'), 3);
%! d = tempname(); mkdir(d);
%! frames = {uint8(255 * rand(30, 40, 3)), uint8(255 * rand(30, 40)), uint8(255 * rand(30, 40, 3))};
%! for k = 1:numel(frames)
%!   imwrite(frames{k}, fullfile(d, sprintf('%04d.png', k)));
%! end
%! imwrite(uint8(255 * rand(30, 40, 3)), fullfile(d, '0004.png'), 'Alpha', uint8(255 * rand(30, 40)));
%! seq = opensequence(d, [2 2 5 5]);
%! for k = [1 2 3 4 2 1 4]
%!   img = seq.read(k);
%!   assert(class(img), 'uint8');
%!   assert(img, uint8(frameimage_of(fullfile(d, sprintf('%04d.png', k)))));
%! end
%! seq.close();
%! delete(fullfile(d, '*.png'));
%! convert = '/usr/bin/convert';
%! if exist(convert, 'file') ~= 2, convert = 'convert'; end
%! kinds = {'-sampling-factor 4:2:0', '-sampling-factor 4:2:2', '-sampling-factor 4:4:4', ...
%!          '-colorspace Gray', '-interlace JPEG', '-colorspace CMYK', '-quality 40'};
%! imwrite(smooth_frame(1), fullfile(d, 'smooth.png'));
%! for k = 1:numel(kinds)
%!   assert(system(sprintf('%s %s %s %s', convert, fullfile(d, 'smooth.png'), kinds{k}, ...
%!                         fullfile(d, sprintf('%04d.jpg', k)))), 0);
%! end
%! delete(fullfile(d, 'smooth.png'));
%! assert(size(imread(fullfile(d, '0004.jpg')), 3), 1);
%! assert(size(imread(fullfile(d, '0006.jpg')), 3), 4);
%! seq = opensequence(d, [10 18 12 12]);
%! for k = [1:numel(kinds) 3]
%!   assert(seq.read(k), frameimage(imread(fullfile(d, sprintf('%04d.jpg', k)))));
%! end
%! seq.close();
%! remove(d);

%!function count = children()
%! % The processes this Octave started that still run.
%! [~, out] = system(sprintf('pgrep -c -P %d', getpid()));
%! count = str2double(out) - 1;  % less the shell that runs pgrep
%!endfunction

%!test
%! % A video and a JPEG folder are decoded in this process: opening,
%! % reading and closing start no process, and neither does a refused box
%! % or a file that is no video. The frames are the same read again after
%! % a close.
%! assert(exist('framepipe', 'file'), 3);
%! d = tempname(); mkdir(d);
%! for k = 1:5
%!   imwrite(smooth_frame(k), fullfile(d, sprintf('%04d.jpg', k)), 'Quality', 90);
%! end
%! [video, frames] = video_fixture(d, 'clip.mp4', 5, '');
%! before = children();
%! for input = {d, video}
%!   seq = opensequence(input{1}, [10 18 12 12]);
%!   first = seq.read(1);
%!   assert(children(), before);
%!   seq.close();
%!   assert(seq.read(1), first);
%!   seq.close();
%!   refused(@() opensequence(input{1}, [1000 18 12 12]), 'lies outside');
%!   assert(children(), before);
%! end
%! assert(first, frames(:, :, :, 1));
%! refused(@() opensequence(write_text(d, 'text.mp4', 'not a video'), [1 1 4 4]), 'Cannot read the video .*text.mp4');
%! assert(children(), before);
%! % Fewer frames than the threads that take them in turn: one takes all.
%! [short, shortframes] = video_fixture(d, 'short.mp4', 1, '');
%! seq = opensequence(short, [10 18 12 12]);
%! assert(seq.read(1), shortframes(:, :, :, 1));
%! refused(@() seq.read(2), 'has no frame 2');
%! seq.close();
%! assert(children(), before);
%! seq = opensequence(d, [10 18 12 12]);
%! assert(seq.read(3), imread(fullfile(d, '0003.jpg')));
%! seq.close();
%! imwrite(uint8(zeros(20, 20, 3)), fullfile(d, '0006.jpg'));
%! refused(@() opensequence(d, [10 18 12 12]), 'is 20 x 20, unlike the first frame');
%! assert(children(), before);
%! remove(d);

%!test
%! % A corrupt JPEG or PNG frame mid-run through the read-ahead reader: the
%! % track stops at it with the frame named, the frames before it intact.
%! for ext = {'jpg', 'png'}
%!   d = tempname(); mkdir(d);
%!   for k = 1:8
%!     imwrite(smooth_frame(k), fullfile(d, sprintf('%04d.%s', k, ext{1})));
%!   end
%!   cut = fullfile(d, sprintf('0006.%s', ext{1}));
%!   fid = fopen(cut); bytes = fread(fid, Inf, 'uint8=>uint8'); fclose(fid);
%!   % Cut before the JPEG's scan (an imread of a JPEG cut within it only
%!   % warns), within the PNG's data.
%!   keep = round(numel(bytes) / 2);
%!   if strcmp(ext{1}, 'jpg')
%!     keep = strfind(char(bytes'), char([255 218]))(1) - 1;
%!   end
%!   fid = fopen(cut, 'w'); fwrite(fid, [bytes(1:keep); zeros(300, 1)]); fclose(fid);
%!   seq = opensequence(d, [14 18 12 12]);
%!   [track, info] = colourtrack(seq, [], 'Particles', 50, 'Progress', 'off');
%!   seq.close();
%!   assert(info.stopped, 6);
%!   assert(size(track), [5 4]);
%!   assert(~isempty(regexp(info.error, ['^The frame ' regexptranslate('escape', cut) ' cannot be read: .'], 'once')));
%!   assert(seq.read(5), imread(fullfile(d, sprintf('0005.%s', ext{1}))));
%!   remove(d);
%! end

%!test
%! % Files named like frames that are no regular files, or cannot be
%! % opened, are refused by name and reason, before anything waits on them.
%! d = fixture({uint8(zeros(20, 30, 3)), uint8(zeros(20, 30, 3))}, sprintf('3 4 10 8\n'));
%! frame = fullfile(d, 'img', '0003.png');
%! cases = {@() system(sprintf('mkfifo %s', frame)), 'it is a named pipe \(FIFO\), not a regular file'; ...
%!          @() symlink(fullfile(d, 'nowhere.png'), frame), 'no such file or directory'; ...
%!          @() symlink(frame, frame), 'too many levels of symbolic links'; ...
%!          @() mkdir(frame), 'it is a folder'};
%! for k = 1:rows(cases)
%!   cases{k, 1}();
%!   refused(@() opensequence(d), ['^Cannot open the frame ' regexptranslate('escape', frame) ': ' cases{k, 2} '$']);
%!   if S_ISDIR(lstat(frame).mode)
%!     rmdir(frame);
%!   else
%!     unlink(frame);
%!   end
%! end
%! % A named pipe as the video or as the ground truth.
%! system(sprintf('mkfifo %s', fullfile(d, 'clip.mp4')));
%! refused(@() opensequence(fullfile(d, 'clip.mp4'), [1 1 4 4]), '^Cannot open the video .*clip.mp4: it is a named pipe');
%! delete(fullfile(d, 'groundtruth_rect.txt'));
%! system(sprintf('mkfifo %s', fullfile(d, 'groundtruth_rect.txt')));
%! refused(@() opensequence(d), '^Cannot open the ground-truth file .*groundtruth_rect.txt: it is a named pipe');
%! remove(d);

%!test
%! % Permission denied, shown where the test does not run as root.
%! [~, user] = system('id -u');
%! if str2double(user) ~= 0
%!   d = fixture({uint8(zeros(20, 30, 3)), uint8(zeros(20, 30, 3))}, sprintf('3 4 10 8\n'));
%!   frame = fullfile(d, 'img', '0002.png');
%!   chmod_status = system(sprintf('chmod 000 %s', frame));
%!   refused(@() opensequence(d), ['^Cannot open the frame ' regexptranslate('escape', frame) ': permission denied$']);
%!   system(sprintf('chmod 644 %s; chmod 000 %s', frame, fullfile(d, 'img')));
%!   refused(@() opensequence(d), '^Cannot open the folder .*img: permission denied$');
%!   system(sprintf('chmod 755 %s', fullfile(d, 'img')));
%!   remove(d);
%! end

%!test
%! % CMYK JPEG frames come as red, green and blue: decoded in this process,
%! % and through imread where a frame of another type makes the folder go
%! % that way.
%! convert = '/usr/bin/convert';
%! if exist(convert, 'file') ~= 2, convert = 'convert'; end
%! d = tempname(); mkdir(d);
%! for k = 1:3
%!   file = fullfile(d, sprintf('%04d.jpg', k));
%!   assert(system(sprintf('%s -size 64x48 xc:"rgb(30,60,200)" -fill "rgb(220,30,30)" -draw "rectangle %d,18 %d,29" -colorspace CMYK -quality 95 %s', ...
%!                         convert, 9 + 4 * k, 20 + 4 * k, file)), 0);
%! end
%! assert(size(imread(fullfile(d, '0001.jpg')), 3), 4);
%! for way = 1:2
%!   seq = opensequence(d, [14 18 12 12]);
%!   img = double(seq.read(2));
%!   assert(size(img), [48 64 3]);
%!   assert(abs(squeeze(img(24, 20, :))' - [220 30 30]) < 12);
%!   assert(abs(squeeze(img(5, 5, :))' - [30 60 200]) < 12);
%!   [track, info] = colourtrack(seq, [], 'Particles', 50, 'Progress', 'off');
%!   assert(info.stopped, 0);
%!   seq.close();
%!   imwrite(uint8(zeros(48, 64, 3)), fullfile(d, '0004.png'));
%! end
%! remove(d);

%!test
%! % Video names that look like an option or another protocol are files.
%! d = tempname(); mkdir(d);
%! [clip, frames] = video_fixture(d, 'clip.mov', 4, '');
%! here = pwd();
%! for name = {'-h.mov', 'pipe:0.mov', '-i'}
%!   copyfile(clip, fullfile(d, name{1}));
%!   cd(d);
%!   try
%!     seq = opensequence(name{1}, [12 18 12 12]);
%!     got = seq.read(3);
%!     seq.close();
%!   catch err
%!     cd(here);
%!     rethrow(err);
%!   end
%!   cd(here);
%!   assert(seq.count, 4);
%!   assert(got, frames(:, :, :, 3));
%! end
%! remove(d);

%!test
%! % A variable-rate video: frame k is the k-th coded frame, every one of
%! % them once, and the count is theirs.
%! d = tempname(); mkdir(d);
%! frames = zeros(48, 64, 3, 30, 'uint8');
%! for k = 1:30
%!   frames(:, :, :, k) = smooth_frame(mod(k, 8));
%!   frames(1:4, 1:4, :, k) = 8 * k;
%!   imwrite(frames(:, :, :, k), fullfile(d, sprintf('f%02d.png', k)));
%! end
%! clip = fullfile(d, 'vfr.mov');
%! assert(system(sprintf(['ffmpeg -v error -nostdin -framerate 25 -i %s -vf "setpts=(N*0.2+0.19*sin(N*N))/TB" ' ...
%!                        '-fps_mode passthrough -video_track_timescale 1000 -c:v png -y %s'], fullfile(d, 'f%02d.png'), clip)), 0);
%! seq = opensequence(clip, [12 18 12 12]);
%! assert(seq.count, 30);
%! for k = 1:30
%!   assert(seq.read(k), frames(:, :, :, k));
%! end
%! refused(@() seq.read(31), 'has no frame 31');
%! seq.close();
%! remove(d);

%!test
%! % A video whose display matrix turns it a quarter is read turned, and
%! % sized so.
%! d = tempname(); mkdir(d);
%! [clip, frames] = video_fixture(d, 'clip.mov', 3, '');
%! turned = fullfile(d, 'turned.mov');
%! assert(system(sprintf('ffmpeg -v error -nostdin -i %s -c copy -metadata:s:v:0 rotate=90 -y %s', clip, turned)), 0);
%! seq = opensequence(turned, [2 2 8 8]);
%! assert(seq.size, [64 48]);
%! assert(seq.read(2), rot90(frames(:, :, :, 2), 1));
%! seq.close();
%! remove(d);

%!test
%! % ffprobe's messages reach the user without the name of its part.
%! d = tempname(); mkdir(d);
%! clip = video_fixture(d, 'clip.mp4', 6, '');
%! fid = fopen(clip); bytes = fread(fid, Inf, 'uint8=>uint8'); fclose(fid);
%! fid = fopen(clip, 'w'); fwrite(fid, bytes(1:round(0.3 * end))); fclose(fid);
%! try
%!   opensequence(clip, [1 1 4 4]);
%!   error('accepted');
%! catch err
%!   assert(~isempty(regexp(err.message, ['^Cannot read the video ' regexptranslate('escape', clip) ': .'], 'once')), err.message);
%!   assert(isempty(strfind(err.message, ' @ 0x')), err.message);
%! end
%! remove(d);

%!test
%! % Ground truth in UTF-16 with its byte-order mark, either end first; a
%! % byte of another encoding is refused by its line.
%! d = tempname(); mkdir(d);
%! text = double(sprintf('1,2,30,40\r\n5 6 7 8\r\n'));
%! little = [255 254 reshape([text; zeros(size(text))], 1, [])];
%! big = [254 255 reshape([zeros(size(text)); text], 1, [])];
%! assert(readtruth(write_text(d, 'le.txt', uint8(little))), [1 2 30 40; 5 6 7 8]);
%! assert(readtruth(write_text(d, 'be.txt', uint8(big))), [1 2 30 40; 5 6 7 8]);
%! file = write_text(d, 'latin.txt', uint8([double(sprintf('1 2 3 4\n5 6 7 8')) 233 10]));
%! refused(@() readtruth(file), ['^The ground-truth file ' regexptranslate('escape', file) ', line 2, is not four numbers']);
%! remove(d);

%!function big = imresize_free(img, s)
%! % img with each pixel an s x s block.
%! big = img(kron(1:rows(img), ones(1, s)), kron(1:columns(img), ones(1, s)), :);
%!endfunction

%!test
%! % Large frames make a contact sheet of tiles at most 640 x 480.
%! d = tempname(); mkdir(d);
%! for k = 1:3
%!   imwrite(imresize_free(smooth_frame(k), 25), fullfile(d, sprintf('%04d.png', k)));
%! end
%! seq = opensequence(d, [300 500 250 250]);
%! [~, info] = colourtrack(seq, [], 'Particles', 50, 'Progress', 'off');
%! sheet = contactsheet(fullfile(d, 'sheet.png'), seq, info, 'Columns', 3);
%! seq.close();
%! % 1200 x 1600 frames shrink 3 times: tiles of 400 x 533.
%! assert(size(sheet), [4 + 400 + 4, 4 + 3 * (533 + 4), 3]);
%! remove(d);

%!test
%! % The summary says when the ground truth has lines for frames the
%! % sequence lacks.
%! d = fixture({smooth_frame(1), smooth_frame(2)}, sprintf('10 18 12 12\n11 18 12 12\n12 18 12 12\n'));
%! out = evalc('runtracker(d, '''', fullfile(d, ''out''), ''Particles'', 50, ''Progress'', ''off'');');
%! assert(~isempty(strfind(out, 'ground truth     3 lines for 2 frames: lines 3 to 3 have no frame')), out);
%! remove(d);

%!test
%! % A JPEG header whose frame size lies past the first block read (a long
%! % comment, fill bytes, markers across the block's end) gives its size
%! % all the same, and the frames read as before; a header cut short
%! % within the comment gives none.
%! d = tempname(); mkdir(d);
%! imwrite(smooth_frame(1), fullfile(d, 'plain.jpg'), 'Quality', 90);
%! fid = fopen(fullfile(d, 'plain.jpg')); plain = fread(fid, Inf, 'uint8=>uint8')'; fclose(fid);
%! comment = @(n) uint8([255 254 floor((n + 2) / 256) mod(n + 2, 256) 65 * ones(1, n)]);
%! padding = {[], comment(4070), comment(4084), [comment(4000) 255 255 255], comment(9000)};
%! for k = 1:numel(padding)
%!   fid = fopen(fullfile(d, sprintf('%04d.jpg', k)), 'w');
%!   fwrite(fid, [plain(1:2) padding{k} plain(3:end)]);
%!   fclose(fid);
%! end
%! delete(fullfile(d, 'plain.jpg'));
%! seq = opensequence(d, [10 18 12 12]);
%! assert([seq.count seq.size], [numel(padding) 48 64]);
%! for k = 1:numel(padding)
%!   assert(seq.read(k), seq.read(1));
%! end
%! seq.close();
%! fid = fopen(fullfile(d, '0006.jpg'), 'w'); fwrite(fid, [plain(1:2) comment(9000)](1:6000)); fclose(fid);
%! refused(@() opensequence(d, [10 18 12 12]), 'The frame .*0006.jpg cannot be read: its header gives no image size');
%! remove(d);

%!test
%! % Passes over a folder, the frames in order each time, give every frame
%! % as its file holds it: the frames a sheet keeps are refilled on a
%! % second pass, each into its own slot, never the next frame's.
%! for ext = {'png', 'jpg'}
%!   d = tempname(); mkdir(fullfile(d, 'img'));
%!   count = 24;
%!   for k = 1:count
%!     imwrite(uint8(10 * k * ones(16, 16, 3)), fullfile(d, 'img', sprintf('%04d.%s', k, ext{1})));
%!   end
%!   seq = opensequence(d, [2 2 8 8]);
%!   for pass = 1:3
%!     for k = 1:count
%!       img = seq.read(k);
%!       assert(abs(double(img(8, 8, 1)) - 10 * k) <= 2, '%s, pass %d: frame %d reads %d', ext{1}, pass, k, img(8, 8, 1));
%!     end
%!   end
%!   seq.close();
%!   remove(d);
%! end
