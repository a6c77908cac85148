function write_dataset(data)
% WRITE_DATASET Writes a small benchmark dataset into the folder DATA for
% the runner's tests: alpha (12 .png frames, one target), beta (10 .jpg
% frames, two targets as groundtruth_rect.1.txt and .2.txt) and broken
% (a ground-truth line of three numbers).
sequencefolder(fullfile(data, 'alpha'), 12);
sequencefolder(fullfile(data, 'beta'), 10, {'groundtruth_rect.1.txt', 'groundtruth_rect.2.txt'}, 'jpg');
mkdir(fullfile(data, 'broken', 'img'));
fid = fopen(fullfile(data, 'broken', 'groundtruth_rect.txt'), 'w');
fprintf(fid, '1,2,3\n');
fclose(fid);
end

