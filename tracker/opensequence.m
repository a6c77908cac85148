function seq = opensequence(input, box)
%OPENSEQUENCE Open frames to track: the built-in sequence, a folder or a video.
%   SEQ = OPENSEQUENCE() or OPENSEQUENCE('') opens the built-in sequence
%   (see MAKESEQUENCE).
%   SEQ = OPENSEQUENCE(FOLDER) opens a sequence in the layout of the
%   tracking benchmarks: the frames FOLDER/img/0001.jpg, 0002.jpg, ... (any
%   type IMREAD reads, in the order of their names; FOLDER itself when it
%   has no img folder) and the boxes of FOLDER/groundtruth_rect.txt (see
%   READTRUTH), whose first line is the initial box.
%   SEQ = OPENSEQUENCE(VIDEO, BOX) opens a video file, decoded to frames by
%   ffmpeg (Debian package ffmpeg), starting from BOX.
%   SEQ = OPENSEQUENCE(FOLDER, BOX) starts from BOX instead of the first
%   ground-truth line.
%
%   BOX is [x y w h] (1-based, top-left corner) or the same four numbers as
%   text, e.g. '120 80 40 30'. Everything is checked before any frame is
%   tracked: a missing folder or file, a folder without frames, a
%   malformed ground-truth line, a box whose centre is outside the frames,
%   a video ffmpeg cannot read or ffmpeg missing, each with a message that
%   names it.
%
%   SEQ is a struct: name, count (K), size ([rows cols]), read (a function
%   of the frame number giving a rows x cols x 3 double image, 0 to 255),
%   box (the initial box), truth (K x 4 boxes, or [] when unknown),
%   prepare_seconds (time spent decoding before the first frame) and close
%   (a function that releases the frames of a video, decoded into a
%   temporary file; they are also released when Octave ends).
%
%   Example:
%     seq = opensequence('data/Basketball');
%     track = colourtrack(seq);
%
%   See also MAKESEQUENCE, READTRUTH, COLOURTRACK, RUNTRACKER.

if nargin < 1
  input = '';
end
if nargin < 2 || (ischar(box) && isempty(strtrim(box)))
  box = [];
end
if isempty(input) || (ischar(input) && strcmpi(input, 'builtin'))
  seq = makesequence();
elseif ~ischar(input)
  error('colourpf:sequence', 'The input must be a folder or a video file name, or '''' for the built-in sequence');
elseif exist(input, 'dir') == 7
  seq = folder_sequence(input);
elseif exist(input, 'file') == 2
  seq = video_sequence(input, box);
else
  error('colourpf:sequence', 'No such folder or video file: %s', input);
end
if ~isempty(box)
  seq.box = box;
end
if isempty(seq.box)
  error('colourpf:sequence', '%s has no groundtruth_rect.txt: give the initial box x y w h', input);
end
seq.box = checkbox(seq.box, seq.size);
end

function seq = folder_sequence(folder)
images = fullfile(folder, 'img');
if exist(images, 'dir') ~= 7
  images = folder;
end
files = image_files(images);
if isempty(files)
  error('colourpf:sequence', 'No frames in %s: expected image files such as 0001.jpg', images);
end
first = readframe(files{1});
seq.name = folder;
seq.count = numel(files);
seq.size = [size(first, 1) size(first, 2)];
seq.read = @(k) readframe(files{k}, seq.size);
seq.close = @() [];
seq.truth = [];
seq.box = [];
truth = fullfile(folder, 'groundtruth_rect.txt');
if exist(truth, 'file') == 2
  seq.truth = readtruth(truth);
  seq.box = seq.truth(1, :);
end
seq.prepare_seconds = 0;
end

function files = image_files(folder)
% The files of folder whose extension IMREAD knows, sorted by name.
formats = imformats();
extensions = lower([formats.ext]);
listing = dir(folder);
names = {listing(~[listing.isdir]).name};
files = {};
for name = sort(names)
  [~, ~, ext] = fileparts(name{1});
  if numel(ext) > 1 && any(strcmp(lower(ext(2:end)), extensions))
    files{end + 1} = fullfile(folder, name{1});
  end
end
end

function img = readframe(file, expected)
[img, map] = imread(file);
if ~isempty(map)
  img = 255 * ind2rgb(img, map);
end
img = framedouble(img);
if nargin > 1 && ~isequal([size(img, 1) size(img, 2)], expected)
  error('colourpf:sequence', 'The frame %s is %d x %d, unlike the first frame (%d x %d)', ...
        file, size(img, 2), size(img, 1), expected(2), expected(1));
end
end

function seq = video_sequence(file, box)
if isempty(box)
  error('colourpf:sequence', 'A video needs an initial box x y w h: %s', file);
end
if system('command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1') ~= 0
  error('colourpf:sequence', ['Reading the video %s needs ffmpeg, which is not installed: ' ...
        'install the Debian package ffmpeg (sudo apt-get install ffmpeg)'], file);
end
[status, out] = system(sprintf(['ffprobe -v error -select_streams v:0 ' ...
  '-show_entries stream=width,height -of csv=p=0 %s 2>&1'], shell_quote(file)));
size_wh = sscanf(out, '%d,%d');
if status ~= 0 || numel(size_wh) ~= 2
  error('colourpf:sequence', 'Cannot read the video %s: %s', file, first_line(out));
end
seq.size = [size_wh(2) size_wh(1)];
checkbox(box, seq.size);

clock = tic;
raw = [tempname() '.rgb'];
% Frames as ffprobe sizes them: the first video stream, unrotated.
[status, out] = system(sprintf(['ffmpeg -v error -nostdin -noautorotate -i %s ' ...
  '-map 0:v:0 -an -f rawvideo -pix_fmt rgb24 -y %s 2>&1'], shell_quote(file), shell_quote(raw)));
listing = dir(raw);
frame_bytes = 3 * prod(seq.size);
if status ~= 0 || isempty(listing) || listing.bytes < frame_bytes
  if exist(raw, 'file') == 2
    delete(raw);
  end
  error('colourpf:sequence', 'Cannot decode the video %s: %s', file, first_line(out));
end
% The open file keeps the frames readable after its name is removed, and
% the system frees them when it is closed or Octave ends.
fid = fopen(raw, 'r');
delete(raw);
seq.name = file;
seq.count = floor(listing.bytes / frame_bytes);
seq.read = @(k) rawframe(fid, k, seq.size);
seq.close = @() fclose(fid);
seq.box = [];
seq.truth = [];
seq.prepare_seconds = toc(clock);
end

function img = rawframe(fid, k, framesize)
fseek(fid, (k - 1) * 3 * prod(framesize), 'bof');
img = fread(fid, 3 * prod(framesize), 'uint8=>double');
img = permute(reshape(img, [3 framesize(2) framesize(1)]), [3 2 1]);
end

function text = shell_quote(text)
text = ['''' strrep(text, '''', '''\''''') ''''];
end

function line = first_line(text)
line = strtrim(regexprep(text, '[\r\n].*', ''));
if isempty(line)
  line = 'ffmpeg gave no reason';
end
end
