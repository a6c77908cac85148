function folder = sequencefolder(folder, count, truth_files, ext, first)
% SEQUENCEFOLDER Writes the first count frames of the built-in sequence as
% a benchmark folder: folder/img/NNNN.ext numbered from first (default
% .png from 1) and the ground truth into each of truth_files (default
% {'groundtruth_rect.txt'}). Returns folder.
if nargin < 3
  truth_files = {'groundtruth_rect.txt'};
end
if nargin < 4
  ext = 'png';
end
if nargin < 5
  first = 1;
end
seq = makesequence(count);
mkdir(fullfile(folder, 'img'));
for k = 1:count
  imwrite(uint8(seq.read(k)), fullfile(folder, 'img', sprintf(['%04d.' ext], first + k - 1)), 'Quality', 95);
end
for t = 1:numel(truth_files)
  fid = fopen(fullfile(folder, truth_files{t}), 'w');
  fprintf(fid, '%g,%g,%g,%g\n', seq.truth');
  fclose(fid);
end
end
