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
%   Frame k is the k-th coded frame, whatever the frames' time stamps (a
%   variable-rate video is neither dropped nor repeated from), turned as
%   the video's display matrix says (a phone's upright video comes
%   upright). Its frames come from ffmpeg (Debian package ffmpeg), so that
%   neither memory nor disk holds more than a few frames; in MATLAB
%   without the built modules, VIDEOREADER reads them.
%   SEQ = OPENSEQUENCE(FOLDER, BOX) starts from BOX instead of the first
%   ground-truth line.
%
%   Frames are read ahead while the tracker works on the frame before:
%   with the module FRAMEPIPE built, ffmpeg processes decode a folder of
%   JPEG frames, or of PNG frames of 8-bit samples, several frames at once,
%   and a video, into a buffer of a few frames (see docs/reading.md). They
%   start when the sequence is opened (for a folder, while the headers of
%   its frames are read), so that the first frame is ready sooner: call
%   SEQ.close() when done, even with no frame read.
%   Other folders (other types, 16-bit or palette PNG, frames of mixed
%   types) are read by IMREAD, one frame at a time. Frames of 8 bits stay
%   uint8; CMYK frames come as red, green and blue.
%
%   BOX is [x y w h] (1-based, top-left corner) or the same four numbers as
%   text, e.g. '120 80 40 30'. Everything that can be checked is checked
%   before any frame is tracked, with a message that names what is wrong:
%   a missing folder or file, a folder that cannot be read, a folder
%   without frames, a name of a frame, the video or the ground truth that
%   is no regular file (a folder, a named pipe, a device, a broken link:
%   "Cannot open the frame FILE: it is a named pipe (FIFO), not a regular
%   file") or cannot be opened ("...: permission denied"), a frame whose
%   header gives another size than the first frame's, a malformed
%   ground-truth line, a box whose ellipse lies outside the frames or holds
%   no pixel, a file without a video stream, ffmpeg missing. What shows
%   only when a frame is read (a corrupt frame, a video that ends before
%   the frame count its container gives) fails SEQ.read with a message
%   naming the frame. File names are handed to ffmpeg and ffprobe as files
%   whatever they look like (-h.mp4, pipe:0.mp4).
%
%   SEQ is a struct: name, count (K), size ([rows cols]), read (a function
%   of the frame number giving a rows x cols x 3 image of values 0 to
%   255: uint8 for 8-bit frames and videos, else double),
%   box (the initial box), truth (K x 4 boxes, or [] when unknown),
%   prepare_seconds (time spent before the first frame) and close (a
%   function that ends the decoding). Frames are best read in order; of
%   those gone by, only the last and the dozen a contact sheet shows are
%   kept (of frames larger than 1920 x 1080, fewer), and reading another
%   one starts the decoding again (a video from its first frame).

%   Example:
%     seq = opensequence('data/Basketball');
%     track = colourtrack(seq);
%     seq.close();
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
try
  if isempty(seq.box)
    error('colourpf:sequence', '%s has no groundtruth_rect.txt: give the initial box x y w h', input);
  end
  seq.box = checkbox(seq.box, seq.size);
catch err
  % The decoding may have started: it ends with the refusal.
  seq.close();
  rethrow(err);
end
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
% turns up mid-run. ffmpeg decodes the frames when it gives them as IMREAD
% does (JPEG, or PNG of 8-bit samples), all of one type, and the names fit
% its list; its processes start once the first header is read, so that
% their start (a few tenths of a second each) passes while the other
% headers are read.
kinds = cell(size(files));
stream = [];
for k = 1:numel(files)
  [this, kinds{k}] = imagesize(files{k});
  if isempty(this)
    close_stream(stream);
    error('colourpf:sequence', 'The frame %s cannot be read: its header gives no image size', files{k});
  end
  if k == 1
    framesize = this;
    if exist('framepipe', 'file') == 3 && ~isempty(kinds{1}) && ...
       isempty(regexp([files{:}], '[\x00-\x1f]', 'once'))
      stream = folder_stream(folder, files, framesize, @(k) ffmpeg_source(files, k, framesize));
      stream.prepare();
    end
  elseif ~isequal(this, framesize)
    close_stream(stream);
    error('colourpf:sequence', 'The frame %s is %d x %d, unlike the first frame (%d x %d)', ...
          files{k}, this(2), this(1), framesize(2), framesize(1));
  end
end
if ~all(strcmp(kinds, kinds{1}))
  close_stream(stream);
  stream = [];
end
if isempty(stream)
  stream = folder_stream(folder, files, framesize, @(k) imread_source(files, k, framesize));
end
seq = newsequence(folder, numel(files), framesize, stream.read, 'close', stream.close);
truth = fullfile(folder, 'groundtruth_rect.txt');
if exist(truth, 'file') == 2
  try
    seq.truth = readtruth(truth);
  catch err
    stream.close();
    rethrow(err);
  end
  if isempty(box)
    % The first line is the initial box: its faults name the file.
    try
      seq.box = checkbox(seq.truth(1, :), framesize);
    catch err
      stream.close();
      error('colourpf:truth', '%s (the first line of %s)', err.message, truth);
    end
  end
end
end

function stream = folder_stream(folder, files, framesize, start)
% The frames of files in a FRAMESTREAM whose sources start(k) gives.
stream = framestream(folder, numel(files), framesize, sheetframes(numel(files)), start, ...
                     @(k, reason) lone_frame(files{k}, framesize));
end

function close_stream(stream)
if ~isempty(stream)
  stream.close();
end
end

function [source, first] = ffmpeg_source(files, first, framesize)
% The frames first, first + 1, ... of files decoded by ffmpeg processes
% (each decodes JPEG one frame at a time) that take the frames in turn:
% the j-th of P decodes the frames first + j - 1, first + j - 1 + P, ...,
% listed on its standard input for ffmpeg's concat reader. A frame ffmpeg
% fails on ends its process (-xerror) rather than being skipped, so that no
% frame takes another's place; see LONE_FRAME for the frame it stopped at.
frame_bytes = 3 * prod(framesize);
buffer = 64e6;   % the bytes read ahead at most, all processes together
P = max(1, min([4, decoders(), floor(buffer / frame_bytes), numel(files) - first + 1]));
depth = max(1, min(8, floor(buffer / (P * frame_bytes))));
lists = cell(1, P);
for j = 1:P
  lists{j} = concat_list(files(first + j - 1:P:end));
end
source = pipesource(repmat({concat_command()}, 1, P), lists, framesize, depth);
end

function img = lone_frame(file, framesize)
% The frame of file by ffmpeg alone, where a process of several frames
% ended before it (the frame may have been held back when a later one
% failed), else by IMREAD, whose message names the frame it cannot read.
img = [];
if exist('framepipe', 'file') == 3
  source = pipesource({concat_command()}, {concat_list({file})}, framesize, 1);
  img = source.next();
  source.close();
end
if isempty(img)
  img = readframe(file, framesize);
end
end

function command = concat_command()
% ffmpeg decoding the image files listed on its standard input into
% FRAMEPIPE's frames, one thread, each frame once; any fault of a frame
% ends it.
command = [ffmpeg_program(), {'-v', 'error', '-xerror', '-threads', '1', '-err_detect', 'explode', ...
           '-f', 'concat', '-safe', '0', '-protocol_whitelist', 'file,pipe', '-i', 'pipe:0', ...
           '-map', '0:v:0', '-vf', ['setpts=N,' planes_filter()], '-fps_mode', 'passthrough', ...
           '-f', 'rawvideo', 'pipe:1'}];
end

function list = concat_list(files)
% The lines of ffmpeg's concat list naming files (whose quotes are the
% shell's).
quoted = cellfun(@(f) ['file ' shellquote(fileurl(absolute(f)))], files, 'UniformOutput', false);
list = sprintf('%s\n', quoted{:});
end

function count = decoders()
% The processor cores: the most decoders that run at once.
if exist('nproc', 'builtin') || exist('nproc', 'file')
  count = nproc();
else
  count = feature('numcores');
end
end

function file = absolute(file)
if isempty(regexp(file, '^([/\\]|[A-Za-z]:)', 'once'))
  file = fullfile(pwd(), file);
end
end

function [source, first] = imread_source(files, first, framesize)
% The frames first, first + 1, ... of files read by IMREAD, one at a time.
next = first;
source.next = @next_frame;
source.message = @() '';
source.close = @() [];
  function img = next_frame()
    img = readframe(files{next}, framesize);
    next = next + 1;
  end
end

function files = image_files(folder)
% The files of folder whose extension IMREAD knows, hidden ones (such as
% the ._0001.jpg a Mac leaves) skipped, in the order of their names with
% runs of digits compared by number: 2.jpg before 10.jpg. Entries named
% like frames that are no regular files (a folder, a named pipe, a broken
% link) are listed too, to be refused by name.
formats = imformats();
extensions = lower([formats.ext]);
listing = dir(folder);
if isempty(listing)
  % Not even . and ..: the folder cannot be read.
  reason = 'permission denied';
  if exist('readdir', 'builtin')
    [~, ~, reason] = readdir(folder);
  end
  error('colourpf:open', 'Cannot open the folder %s: %s', folder, lower(reason));
end
names = {listing.name};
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
fclose(openfile(file, 'video'));
if exist('popen', 'builtin') || exist('popen', 'file') || exist('framepipe', 'file') == 3
  [framesize, count] = probe_video(file);
else
  reader = VideoReader(file);
  framesize = [reader.Height reader.Width];
  count = reader.NumFrames;
end
checkbox(box, framesize);
% The frames a default contact sheet shows are kept as they go by.
stream = videostream(file, framesize, count, sheetframes(count));
% The decoders start now, while the caller prepares the tracking.
stream.prepare();
seq = newsequence(file, count, framesize, stream.read, 'close', stream.close, ...
                  'prepare_seconds', toc(clock));
end

function [framesize, count] = probe_video(file)
% The size (as shown: turned by the display matrix) and the count of
% coded frames of the first video stream, from ffprobe.
if system('command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1') ~= 0
  error('colourpf:sequence', ['Reading the video %s needs ffmpeg, which is not installed: ' ...
        'install the Debian package ffmpeg (sudo apt-get install ffmpeg)'], file);
end
entries = probe(file, 'stream=width,height,nb_frames:stream_side_data=rotation', '');
if ~all(isfield(entries, {'width', 'height'}))
  error('colourpf:sequence', 'Cannot read the video %s: ffprobe gives no frame size', file);
end
if ~isfield(entries, 'nb_frames')
  % The container lists no count (Matroska, WebM): count the packets.
  counted = probe(file, 'stream=nb_read_packets', '-count_packets ');
  if isfield(counted, 'nb_read_packets')
    entries.nb_frames = counted.nb_read_packets;
  end
end
if ~isfield(entries, 'nb_frames') || entries.nb_frames < 1 || entries.width < 1 || entries.height < 1
  error('colourpf:sequence', 'The video %s holds no frames', file);
end
framesize = [entries.height entries.width];
if isfield(entries, 'rotation') && mod(entries.rotation, 180) == 90
  framesize = framesize([2 1]);
end
count = entries.nb_frames;
end

function entries = probe(file, names, extra)
% The entries names (ffprobe's -show_entries) of the first video stream
% as numeric fields of a struct; those ffprobe does not know are left out.
[status, out] = system(sprintf(['ffprobe -v error -select_streams v:0 %s' ...
  '-show_entries %s -of default=noprint_wrappers=1 %s 2>&1 </dev/null'], extra, names, ...
  shellquote(fileurl(file))));
if status ~= 0
  error('colourpf:sequence', 'Cannot read the video %s: %s', file, ...
        first_line(toolmessage(strrep(out, fileurl(file), file)), 'ffprobe gave no reason'));
end
if isempty(strtrim(out))
  error('colourpf:sequence', 'The file %s has no video stream', file);
end
entries = struct();
pairs = regexp(out, '(\w+)=(-?\d+)', 'tokens');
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
