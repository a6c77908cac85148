function seq = opensequence(input, box)
%OPENSEQUENCE Open frames to track: the built-in sequence, a folder or a video.
%   SEQ = OPENSEQUENCE() or OPENSEQUENCE('') opens the built-in sequence
%   (see MAKESEQUENCE).
%   SEQ = OPENSEQUENCE(FOLDER) opens a sequence in the layout of the
%   tracking benchmarks: the frames FOLDER/img/0001.jpg, 0002.jpg, ... (any
%   type IMREAD reads; FOLDER itself when it has no img folder) and the
%   boxes of FOLDER/groundtruth_rect.txt (see READTRUTH), whose first line
%   is the initial box. The frames are taken in the order of their names,
%   runs of digits compared by number (2.jpg comes before 10.jpg); hidden
%   files (names starting with a dot, such as ._0001.jpg) are skipped.
%   SEQ = OPENSEQUENCE(VIDEO, BOX) opens a video file, starting from BOX.
%   Its frames come from ffmpeg (Debian package ffmpeg) through a pipe, one
%   at a time as they are read, so that neither memory nor disk holds more
%   than a few frames; in MATLAB, VIDEOREADER reads them.
%   SEQ = OPENSEQUENCE(FOLDER, BOX) starts from BOX instead of the first
%   ground-truth line.
%
%   BOX is [x y w h] (1-based, top-left corner) or the same four numbers as
%   text, e.g. '120 80 40 30'. Everything that can be checked is checked
%   before any frame is tracked, with a message that names what is wrong:
%   a missing folder or file, a folder without frames, a frame whose header
%   gives another size than the first frame's, a malformed ground-truth
%   line, a box whose ellipse lies outside the frames or holds no pixel,
%   a file without a video stream, ffmpeg missing. What shows only when a
%   frame is read (a corrupt frame, a video that ends before the frame
%   count its container gives) fails SEQ.read with a message naming the
%   frame.
%
%   SEQ is a struct: name, count (K), size ([rows cols]), read (a function
%   of the frame number giving a rows x cols x 3 image of values 0 to
%   255: uint8 for 8-bit frames and videos, else double),
%   box (the initial box), truth (K x 4 boxes, or [] when unknown),
%   prepare_seconds (time spent before the first frame) and close (a
%   function that ends a video's pipe). A video's frames are read in
%   order; of those gone by, only the last and the dozen a contact sheet
%   shows are kept, and reading another one starts the video again.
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
  seq = folder_sequence(input, box);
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

function seq = folder_sequence(folder, box)
images = fullfile(folder, 'img');
if exist(images, 'dir') ~= 7
  images = folder;
end
files = image_files(images);
if isempty(files)
  error('colourpf:sequence', 'No frames in %s: expected image files such as 0001.jpg', images);
end
% Every frame's size from its header, so that no frame of another size
% turns up mid-run.
for k = 1:numel(files)
  this = imagesize(files{k});
  if isempty(this)
    error('colourpf:sequence', 'The frame %s cannot be read: its header gives no image size', files{k});
  end
  if k == 1
    framesize = this;
  elseif ~isequal(this, framesize)
    error('colourpf:sequence', 'The frame %s is %d x %d, unlike the first frame (%d x %d)', ...
          files{k}, this(2), this(1), framesize(2), framesize(1));
  end
end
seq = newsequence(folder, numel(files), framesize, @(k) readframe(files{k}, framesize));
truth = fullfile(folder, 'groundtruth_rect.txt');
if exist(truth, 'file') == 2
  seq.truth = readtruth(truth);
  if isempty(box)
    % The first line is the initial box: its faults name the file.
    try
      seq.box = checkbox(seq.truth(1, :), framesize);
    catch err
      error('colourpf:truth', '%s (the first line of %s)', err.message, truth);
    end
  end
end
end

function files = image_files(folder)
% The files of folder whose extension IMREAD knows, hidden ones (such as
% the ._0001.jpg a Mac leaves) skipped, in the order of their names with
% runs of digits compared by number: 2.jpg before 10.jpg.
formats = imformats();
extensions = lower([formats.ext]);
listing = dir(folder);
names = {listing(~[listing.isdir]).name};
ours = false(size(names));
for k = 1:numel(names)
  [~, ~, ext] = fileparts(names{k});
  ours(k) = names{k}(1) ~= '.' && numel(ext) > 1 && any(strcmp(lower(ext(2:end)), extensions));
end
names = names(ours);
[~, order] = sort(cellfun(@number_key, names, 'UniformOutput', false));
files = cellfun(@(name) fullfile(folder, name), names(order), 'UniformOutput', false);
end

function key = number_key(name)
% name with each run of digits padded with zeros to 20 places, so that
% text order is number order.
[runs, others] = regexp(name, '\d+', 'match', 'split');
key = others{1};
for k = 1:numel(runs)
  key = [key, repmat('0', 1, 20 - numel(runs{k})), runs{k}, others{k + 1}];
end
end

function img = readframe(file, expected)
try
  [img, map] = imread(file);
catch err
  error('colourpf:frame', 'The frame %s cannot be read: %s', file, first_line(err.message, 'imread gave no reason'));
end
if ~isempty(map)
  img = 255 * ind2rgb(img, map);
end
img = frameimage(img);
if ~isequal([size(img, 1) size(img, 2)], expected)
  error('colourpf:frame', 'The frame %s is %d x %d, unlike the first frame (%d x %d)', ...
        file, size(img, 2), size(img, 1), expected(2), expected(1));
end
end

function seq = video_sequence(file, box)
if isempty(box)
  error('colourpf:sequence', 'A video needs an initial box x y w h: %s', file);
end
clock = tic;
if exist('popen', 'builtin') || exist('popen', 'file')
  [framesize, count] = probe_video(file);
else
  reader = VideoReader(file);
  framesize = [reader.Height reader.Width];
  count = reader.NumFrames;
end
checkbox(box, framesize);
% The frames a default contact sheet shows are kept as they go by.
stream = videostream(file, framesize, count, sheetframes(count));
seq = newsequence(file, count, framesize, stream.read, 'close', stream.close, ...
                  'prepare_seconds', toc(clock));
end

function [framesize, count] = probe_video(file)
% The size and frame count of the first video stream, from ffprobe.
if system('command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1') ~= 0
  error('colourpf:sequence', ['Reading the video %s needs ffmpeg, which is not installed: ' ...
        'install the Debian package ffmpeg (sudo apt-get install ffmpeg)'], file);
end
entries = probe(file, 'width,height,nb_frames', '');
if ~all(isfield(entries, {'width', 'height'}))
  error('colourpf:sequence', 'Cannot read the video %s: ffprobe gives no frame size', file);
end
if ~isfield(entries, 'nb_frames')
  % The container lists no count (Matroska, WebM): count the packets.
  counted = probe(file, 'nb_read_packets', '-count_packets ');
  if isfield(counted, 'nb_read_packets')
    entries.nb_frames = counted.nb_read_packets;
  end
end
if ~isfield(entries, 'nb_frames') || entries.nb_frames < 1 || entries.width < 1 || entries.height < 1
  error('colourpf:sequence', 'The video %s holds no frames', file);
end
framesize = [entries.height entries.width];
count = entries.nb_frames;
end

function entries = probe(file, names, extra)
% The stream entries names (comma-separated) of the first video stream as
% numeric fields of a struct; those ffprobe does not know are left out.
[status, out] = system(sprintf(['ffprobe -v error -select_streams v:0 %s' ...
  '-show_entries stream=%s -of default=noprint_wrappers=1 %s 2>&1'], extra, names, shellquote(file)));
if status ~= 0
  error('colourpf:sequence', 'Cannot read the video %s: %s', file, first_line(out, 'ffprobe gave no reason'));
end
if isempty(strtrim(out))
  error('colourpf:sequence', 'The file %s has no video stream', file);
end
entries = struct();
pairs = regexp(out, '(\w+)=(\d+)', 'tokens');
for k = 1:numel(pairs)
  entries.(pairs{k}{1}) = str2double(pairs{k}{2});
end
end

function line = first_line(text, fallback)
line = strtrim(regexprep(text, '[\r\n].*', ''));
if isempty(line)
  line = fallback;
end
end
