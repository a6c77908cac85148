function writesequence(seq, folder)
%WRITESEQUENCE Write a sequence as a benchmark folder.
%   WRITESEQUENCE(SEQ, FOLDER) writes the frames of SEQ (from MAKESEQUENCE,
%   BENCHCLIP or OPENSEQUENCE) as FOLDER/img/0001.png, 0002.png, ...
%   (lossless, so that every tracker reads the same pixels) and its truth
%   as FOLDER/groundtruth_rect.txt, one x,y,w,h line per frame (NaN,NaN,
%   NaN,NaN where the target is not seen). The ground truth is written
%   last, so a folder that has it is complete.
%
%   Example:
%     writesequence(makesequence(), 'build/sequences/builtin');
%
%   See also BENCHCLIP, MAKESEQUENCE, OPENSEQUENCE.

if isempty(seq.truth)
  error('colourpf:output', 'The sequence %s has no ground truth to write', seq.name);
end
images = fullfile(folder, 'img');
if exist(images, 'dir') ~= 7 && ~mkdir(images)
  error('colourpf:output', 'Cannot make the folder %s', images);
end
truth = fullfile(folder, 'groundtruth_rect.txt');
if exist(truth, 'file') == 2
  delete(truth);
end
old = dir(fullfile(images, '*.png'));
for k = 1:numel(old)
  delete(fullfile(images, old(k).name));
end
for k = 1:seq.count
  imwrite(uint8(seq.read(k)), fullfile(images, sprintf('%04d.png', k)));
end
fid = fopen(truth, 'w');
if fid < 0
  error('colourpf:output', 'Cannot write %s', truth);
end
fprintf(fid, '%.10g,%.10g,%.10g,%.10g\n', seq.truth');
fclose(fid);
end
