function write_dataset(data)
% WRITE_DATASET Writes a small benchmark dataset into the folder DATA for
% the runner's tests: alpha (12 .png frames, one target), beta (10 .jpg
% frames, two targets as groundtruth_rect.1.txt and .2.txt) and broken
% (a ground-truth line of three numbers).
write_sequence(fullfile(data, 'alpha'), 12, 'png', {'groundtruth_rect.txt'});
write_sequence(fullfile(data, 'beta'), 10, 'jpg', {'groundtruth_rect.1.txt', 'groundtruth_rect.2.txt'});
mkdir(fullfile(data, 'broken', 'img'));
fid = fopen(fullfile(data, 'broken', 'groundtruth_rect.txt'), 'w');
fprintf(fid, '1,2,3\n');
fclose(fid);
end

function write_sequence(folder, count, ext, truth_files)
seq = makesequence(count);
mkdir(fullfile(folder, 'img'));
for k = 1:count
  imwrite(uint8(seq.read(k)), fullfile(folder, 'img', sprintf(['%04d.' ext], k)), 'Quality', 95);
end
for t = 1:numel(truth_files)
  fid = fopen(fullfile(folder, truth_files{t}), 'w');
  fprintf(fid, '%g,%g,%g,%g\n', seq.truth');
  fclose(fid);
end
end
