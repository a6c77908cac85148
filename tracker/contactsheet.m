function sheet = contactsheet(file, seq, info, varargin)
%CONTACTSHEET Write a PNG of evenly spaced frames with the track drawn in.
%   CONTACTSHEET(FILE, SEQ, INFO) writes FILE, a grid of 12 frames of the
%   sequence SEQ spread evenly from the first to the last, each with the
%   estimated ellipse of INFO (from COLOURTRACK) in yellow, with the track's
%   box in thin yellow where INFO has one, the ground-truth box in white
%   where SEQ.truth has one, and the frame number.
%   CONTACTSHEET(..., 'Tiles', T, 'Columns', C, 'Shrink', S) shows T frames
%   in C columns, each shrunk S times (a whole number).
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
[chosen, args] = takeoption(varargin, 'Frames');
opt = parseoptions(struct('Tiles', 12, 'Columns', 4, 'Shrink', 1), args);
frames = sheetframes(seq.count, opt.Tiles);
if ~isempty(chosen)
  frames = double(chosen(:)');
  if ~isnumeric(chosen) || any(~isfinite(frames) | frames < 1 | frames > seq.count | frames ~= round(frames))
    error('colourpf:contactsheet', 'Parameter ''Frames'' must hold frame numbers from 1 to %d', seq.count);
  end
end
tiles = numel(frames);
columns = min(max(1, round(opt.Columns)), tiles);
shrink = max(1, round(opt.Shrink));

gap = 4;
height = floor(seq.size(1) / shrink);
width = floor(seq.size(2) / shrink);
grid_rows = ceil(tiles / columns);
sheet = 40 * ones(grid_rows * (height + gap) + gap, columns * (width + gap) + gap, 3);
for t = 1:tiles
  k = frames(t);
  img = double(seq.read(k));
  img = paintellipse(img, info.centre(k, :), info.axes(k, :), info.angle(k), [255 230 0], 2 * shrink);
  if isfield(info, 'box')
    img = paintbox(img, info.box(k, :), [255 230 0], shrink);
  end
  if size(seq.truth, 1) >= k && isbox(seq.truth(k, :))
    img = paintbox(img, seq.truth(k, :), [255 255 255], shrink);
  end
  img = shrink_image(img, shrink);
  label = sprintf('#%d', k);
  img(1:10, 1:6 * numel(label) + 3, :) = 0;
  img = painttext(img, 3, 2, label, [255 255 255], 1);
  top = gap + floor((t - 1) / columns) * (height + gap);
  left = gap + mod(t - 1, columns) * (width + gap);
  sheet(top + (1:height), left + (1:width), :) = img;
end
sheet = uint8(sheet);
imwrite(sheet, file);
end

function img = shrink_image(img, s)
% Each s x s block of pixels becomes its mean.
if s == 1
  return;
end
rows = floor(size(img, 1) / s);
cols = floor(size(img, 2) / s);
img = reshape(img(1:rows * s, 1:cols * s, :), s, rows, s, cols, 3);
img = reshape(mean(mean(img, 1), 3), rows, cols, 3);
end
