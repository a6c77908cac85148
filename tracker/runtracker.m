function result = runtracker(varargin)
%RUNTRACKER Track an object, score the track, write it with pictures.
%   RUNTRACKER runs COLOURTRACK on the built-in sequence and writes its
%   results into the folder 'tracker_output'.
%   RUNTRACKER(INPUT, BOX, OUTDIR) tracks in INPUT: '' for the built-in
%   sequence, a benchmark folder (img/0001.jpg, ... and
%   groundtruth_rect.txt) or a video file (decoded with ffmpeg), starting
%   from BOX ([x y w h] or the same as text; '' or [] to take the first
%   ground-truth box), and writes into OUTDIR:
%     track.txt          the track, one x,y,w,h line per frame
%     contact_sheet.png  evenly spaced frames with the track drawn in
%     scores.png         centre error and overlap over the frames (only
%                        where ground truth exists)
%   and prints a summary: frames, frames per second (tracking alone, and
%   from the opening of the input to the last frame tracked, so with the
%   reading and decoding of the frames) and, with ground truth, precision at
%   20 px and the success score. OUTDIR is made (or checked to be
%   writable) before the input is opened.
%
%   A frame that cannot be read mid-run (a corrupt image, a video that
%   ends before the frame count its container gives) stops the run: the
%   track up to the frame before it is written, scored and drawn, and the
%   summary marks it as partial with the message naming the frame
%   (RESULT.info.stopped is that frame, RESULT.info.error the message).
%
%   RUNTRACKER(INPUT, BOX, OUTDIR, NAME, VALUE, ...) passes parameters on
%   to COLOURTRACK after 'Seed', 0, so that runs repeat unless another
%   seed is given.
%   RESULT = RUNTRACKER(...) returns track, info, scores and files.
%
%   Needs the modules TINTOVAL, SWARMSTAT, LOTDRAW, LOTSTATE, BLOCKMEAN,
%   REGIONMEANS, SWARMWEIGH, TARGETLOOK and MODELBLEND on the path
%   (build/mex; see COLOURPFPATH).
%
%   Example:
%     addpath(pwd); colourpfpath('build/mex');  % in a checkout
%     runtracker('', '', 'build/demo');
%     runtracker('data/Basketball', '', 'out', 'Particles', 500);
%     runtracker('clip.mp4', '120 80 40 30', 'out');
%
%   See also COLOURTRACK, OPENSEQUENCE, TRACKSCORES.

args = [varargin, cell(1, 3 - min(nargin, 3))];
[input, box, outdir] = args{1:3};
if isempty(outdir)
  outdir = 'tracker_output';
end
clock = tic;
make_output_folder(outdir);
seq = opensequence(input, box);
% The sequence is closed however this ends, Ctrl-C included.
closer = onCleanup(@() seq.close());
[track, info, scores, files] = track_and_write(seq, outdir, [{'Seed', 0}, args(4:end)]);
clear closer;
total = toc(clock);

K = size(track, 1);
decoding = seq.prepare_seconds + info.read_seconds + info.track_seconds;
fprintf('%s\n', seq.name);
fprintf('  frames           %d (%d x %d), %d particles\n', K, seq.size(2), seq.size(1), info.options.Particles);
if info.stopped > 0
  fprintf('  stopped early    at frame %d of %d: %s\n', info.stopped, seq.count, info.error);
end
fprintf('  tracking         %.0f frames/s (%.2f s, frames not counted)\n', K / info.track_seconds, info.track_seconds);
fprintf('  with decoding    %.0f frames/s (%.2f s)\n', K / decoding, decoding);
if isempty(scores)
  fprintf('  scores           none: no ground truth\n');
else
  fprintf('  precision@20px   %.3f\n', scores.precision);
  fprintf('  success score    %.3f\n', scores.success);
  fprintf('  centre error     mean %.1f px, worst %.1f px\n', ...
          mean(scores.error(~isnan(scores.error))), max(scores.error));
  fprintf('  overlap          mean %.3f, least %.3f\n', ...
          mean(scores.overlap(~isnan(scores.overlap))), min(scores.overlap));
  if scores.frames < K
    fprintf('  scored frames    %d of %d (ground truth has %d lines)\n', scores.frames, K, size(seq.truth, 1));
  end
end
if size(seq.truth, 1) > seq.count
  fprintf('  ground truth     %d lines for %d frames: lines %d to %d have no frame\n', ...
          size(seq.truth, 1), seq.count, seq.count + 1, size(seq.truth, 1));
end
if info.stopped > 0
  fprintf('  track            %s (partial: frames 1 to %d of %d)\n', files.track, K, seq.count);
else
  fprintf('  track            %s\n', files.track);
end
fprintf('  contact sheet    %s\n', files.contact_sheet);
if ~isempty(files.scores)
  fprintf('  score plot       %s\n', files.scores);
end
fprintf('  all done in      %.1f s\n', total);

if nargout > 0
  result = struct('track', track, 'info', info, 'scores', scores, 'files', files);
end
end

function make_output_folder(outdir)
% Made or checked before any frame is read, so that a folder that cannot
% take the results fails at once.
if exist(outdir, 'dir') ~= 7 && ~mkdir(outdir)
  error('colourpf:output', 'Cannot make the output folder %s', outdir);
end
[~, attributes] = fileattrib(outdir);
if ~attributes.UserWrite
  error('colourpf:output', 'Cannot write into the output folder %s', outdir);
end
end

function [track, info, scores, files] = track_and_write(seq, outdir, options)
% Tracks, then writes the track and the pictures into outdir. A run that
% stopped early writes what it tracked.
[track, info] = colourtrack(seq, [], options{:});
files.track = fullfile(outdir, 'track.txt');
files.contact_sheet = fullfile(outdir, 'contact_sheet.png');
files.scores = '';
writetrack(files.track, track);
tracked = seq;
tracked.count = size(track, 1);
contactsheet(files.contact_sheet, tracked, info);
scores = [];
if ~isempty(seq.truth)
  scores = trackscores(track, seq.truth);
  files.scores = fullfile(outdir, 'scores.png');
  scoreplot(files.scores, scores);
end
end
