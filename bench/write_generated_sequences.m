function write_generated_sequences(dataset)
%WRITE_GENERATED_SEQUENCES Write built-in style sequences as benchmark folders.
%   WRITE_GENERATED_SEQUENCES(DATASET) writes four sequence folders under
%   DATASET from MAKESEQUENCE, in the benchmark layouts RUNBENCHMARK
%   reads: generated-300 (the built-in sequence, .jpg frames),
%   generated-mirror (200 frames mirrored left to right), generated-png
%   (150 .png frames numbered from 0101) and generated-pair (120 frames,
%   the target twice, as groundtruth_rect.1.txt and .2.txt, the second
%   from a box a fifth larger). Needs the tracker on the path.
write_one(fullfile(dataset, 'generated-300'), 300, 'jpg', 1, false, {1});
write_one(fullfile(dataset, 'generated-mirror'), 200, 'jpg', 1, true, {1});
write_one(fullfile(dataset, 'generated-png'), 150, 'png', 101, false, {1});
write_one(fullfile(dataset, 'generated-pair'), 120, 'jpg', 1, false, {1, 1.2});
end

function write_one(folder, count, ext, first, mirrored, scales)
seq = makesequence(count);
truth = seq.truth;
if mirrored
  truth(:, 1) = seq.size(2) + 2 - truth(:, 1) - truth(:, 3);
end
mkdir(fullfile(folder, 'img'));
for k = 1:count
  img = uint8(seq.read(k));
  if mirrored
    img = img(:, end:-1:1, :);
  end
  imwrite(img, fullfile(folder, 'img', sprintf(['%04d.' ext], first + k - 1)));
end
for t = 1:numel(scales)
  boxes = truth;
  grow = (scales{t} - 1) * boxes(:, 3:4);
  boxes = [boxes(:, 1:2) - grow / 2, boxes(:, 3:4) + grow];
  name = 'groundtruth_rect.txt';
  if numel(scales) > 1
    name = sprintf('groundtruth_rect.%d.txt', t);
  end
  fid = fopen(fullfile(folder, name), 'w');
  fprintf(fid, '%.2f,%.2f,%.2f,%.2f\n', boxes');
  fclose(fid);
end
end
