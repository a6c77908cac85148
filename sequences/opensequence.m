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
%   upright). With the module VIDEOPIPE built, its frames are decoded in
%   this process by libavcodec, the frames ffmpeg gives bit for bit (a
%   video that its display matrix turns by ffmpeg, Debian package ffmpeg);
%   neither memory nor disk holds more than a few frames. Without the
%   built modules, ffmpeg (Octave) or VIDEOREADER (MATLAB) reads them.
%   SEQ = OPENSEQUENCE(FOLDER, BOX) starts from BOX instead of the first
%   ground-truth line.
%
%   Frames are read ahead while the tracker works on the frame before:
%   with the module FRAMEPIPE built, its threads decode a folder of JPEG
%   frames with libjpeg in this process (IMREAD's frames byte for byte),
%   and ffmpeg processes a folder of PNG frames of 8-bit samples; VIDEOPIPE's
%   threads decode a video, two frames at once, into a buffer of a few
%   frames (see docs/reading.md). They start when the sequence is opened
%   (for a folder, while the headers of its frames are read), so that the
%   first frame is ready sooner: call SEQ.close() when done, even with no
%   frame read.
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
%   no pixel, a file without a video stream, ffmpeg missing where it is
%   needed. What shows only when a frame is read (a corrupt frame, a video
%   that ends before the frame count its container gives) fails SEQ.read
%   with a message naming the frame. File names are handed to libavformat,
%   ffmpeg and ffprobe as files whatever they look like (-h.mp4,
%   pipe:0.mp4).
%
%   SEQ is a struct: name, count (K), size ([rows cols]), read (a function
%   of the frame number giving a rows x cols x 3 image of values 0 to
%   255: uint8 for 8-bit frames and videos, else double),
%   box (the initial box), truth (K x 4 boxes, or [] when unknown),
%   prepare_seconds (the time OPENSEQUENCE took for a folder or a video:
%   what the caller waits for before the first frame) and close (a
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
clock = tic;
if isempty(input) || (ischar(input) && strcmpi(input, 'builtin'))
  seq = makesequence();
  clock = [];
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
if ~isempty(clock)
  % What the caller waits for before the first frame: the listing and
  % the headers of a folder's frames, a video's probe.
  seq.prepare_seconds = toc(clock);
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
[framesize, stream] = folder_headers(folder, files);
seq = newsequence(folder, numel(files), framesize, stream.read, 'close', stream.close);
seq = folder_truth(seq, folder, box, stream);
end

function seq = video_sequence(file, box)
if isempty(box)
  error('colourpf:sequence', 'A video needs an initial box x y w h: %s', file);
end
fclose(openfile(file, 'video'));
started = [];
if exist('videopipe', 'file') == 3
  % Read and started here; where its frames are not decoded here, ffmpeg
  % decodes them.
  [started, framesize, count] = video_source(file);
  if isempty(started)
    need_ffmpeg(file);
  end
elseif exist('framepipe', 'file') == 3 || exist('popen', 'builtin') || exist('popen', 'file')
  need_ffmpeg(file);
  [framesize, count] = probe_video(file);
else
  reader = VideoReader(file);
  framesize = [reader.Height reader.Width];
  count = reader.NumFrames;
end
try
  checkbox(box, framesize);
catch err
  if ~isempty(started)
    started.close();
  end
  rethrow(err);
end
% The frames a default contact sheet shows are kept as they go by.
stream = videostream(file, framesize, count, sheetframes(count), started);
stream.prepare();
seq = newsequence(file, count, framesize, stream.read, 'close', stream.close);
end

function need_ffmpeg(file)
if system('command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1') ~= 0
  error('colourpf:sequence', ['Reading the video %s needs ffmpeg, which is not installed: ' ...
        'install the Debian package ffmpeg (sudo apt-get install ffmpeg)'], file);
end
end
