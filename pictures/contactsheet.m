function sheet = contactsheet(file, seq, info, varargin)
%CONTACTSHEET Write a PNG of evenly spaced frames with the track drawn in.
%   CONTACTSHEET(FILE, SEQ, INFO) writes FILE, a grid of 12 frames of the
%   sequence SEQ spread evenly from the first to the last, each with the
%   estimated ellipse of INFO (from COLOURTRACK) in yellow, with the track's
%   box in thin yellow where INFO has one, the ground-truth box in white
%   where SEQ.truth has one, and the frame number.
%   CONTACTSHEET(..., 'Tiles', T, 'Columns', C, 'Shrink', S) shows T frames
%   in C columns, each shrunk S times (a whole number). By default frames
%   larger than 640 x 480 are shrunk by the least whole factor that makes
%   them fit 640 x 480, so that the sheet stays of a sensible size and only
%   one frame at a time is held in full.
%   CONTACTSHEET(..., 'Frames', F) shows the frames F (numbers from 1 to
%   SEQ.count, e.g. those about the frame where a track departs) instead.
%   SHEET = CONTACTSHEET(...) also returns the picture (uint8).
%
%   Example:
%     seq = makesequence;
%     [track, info] = colourtrack(seq);
%     contactsheet('sheet.png', seq, info);
%
%   See also SCOREPLOT, RUNTRACKER.

% 'Frames' takes a list, which PARSEOPTIONS does not: it is taken out first.
chosen = [];
keep = true(size(varargin));
for k = 1:2:numel(varargin) - 1
  if ischar(varargin{k}) && strcmpi(varargin{k}, 'Frames')
    chosen = varargin{k + 1};
    keep(k:k + 1) = false;
  end
end
opt = parseoptions(struct('Tiles', 12, 'Columns', 4, 'Shrink', []), varargin(keep), 'colourpf:sheet');
frames = sheetframes(seq.count, opt.Tiles);
if ~isempty(chosen)
  frames = double(chosen(:)');
  if ~isnumeric(chosen) || any(~isfinite(frames) | frames < 1 | frames > seq.count | frames ~= round(frames))
    error('colourpf:sheet:Frames', 'Parameter ''Frames'' must hold frame numbers from 1 to %d', seq.count);
  end
end
tiles = numel(frames);
columns = min(max(1, round(opt.Columns)), tiles);
if isempty(opt.Shrink)
  shrink = max(1, ceil(max(seq.size ./ [480 640])));
else
  shrink = max(1, round(opt.Shrink));
end

gap = 4;
height = floor(seq.size(1) / shrink);
width = floor(seq.size(2) / shrink);
grid_rows = ceil(tiles / columns);
sheet = 40 * ones(grid_rows * (height + gap) + gap, columns * (width + gap) + gap, 3, 'uint8');
% A position x of the frame lies at (x + (shrink - 1) / 2) / shrink on
% its tile: the tile is drawn on once shrunk, so that no full-size copy of
% a frame in doubles is made.
on_tile = @(x) (x + (shrink - 1) / 2) / shrink;
for t = 1:tiles
  k = frames(t);
  img = shrink_image(seq.read(k), shrink);
  img = paintellipse(img, on_tile(info.centre(k, :)), info.axes(k, :) / shrink, info.angle(k), [255 230 0], 2);
  if isfield(info, 'box')
    img = paintbox(img, tile_box(info.box(k, :), on_tile, shrink), [255 230 0], 1);
  end
  if size(seq.truth, 1) >= k && isbox(seq.truth(k, :))
    img = paintbox(img, tile_box(seq.truth(k, :), on_tile, shrink), [255 255 255], 1);
  end
  label = sprintf('#%d', k);
  img(1:min(10, end), 1:min(6 * numel(label) + 3, end), :) = 0;
  img = painttext(img, 3, 2, label, [255 255 255], 1);
  top = gap + floor((t - 1) / columns) * (height + gap);
  left = gap + mod(t - 1, columns) * (width + gap);
  sheet(top + (1:height), left + (1:width), :) = uint8(img);
end
writeresult(file, 'png', sheet);
end

function box = tile_box(box, on_tile, shrink)
box = [on_tile(box(1:2)), box(3:4) / shrink];
end

function img = shrink_image(img, s)
% The frame in doubles, each s x s block of pixels its mean.
if s == 1
  img = double(img);
  return;
end
if exist('blockmean', 'file') == 3
  img = blockmean(img, s);
  return;
end
img = double(img);
rows = floor(size(img, 1) / s);
cols = floor(size(img, 2) / s);
img = reshape(img(1:rows * s, 1:cols * s, :), s, rows, s, cols, 3);
img = reshape(mean(mean(img, 1), 3), rows, cols, 3);
end
