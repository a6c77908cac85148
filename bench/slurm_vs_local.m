function slurm_vs_local(build, data, count)
%SLURM_VS_LOCAL Time a dataset run locally and on Slurm, in one session.
%   SLURM_VS_LOCAL(BUILD, DATA) writes COUNT (default 20) generated
%   sequences into the folder DATA when it holds none (the built-in
%   sequence's first 100, 105, ..., frames as .jpg, see MAKESEQUENCE),
%   then runs RUNBENCHMARK on them with the modules in BUILD/mex: on all
%   cores of this machine ('Engine', 'local'), then as a job array on the
%   Slurm that SLURM_CONF names ('Engine', 'slurm'; tools/slurm-local.sh
%   starts one here), each into a fresh folder, and prints the wall time
%   of each call and whether the two tables agree but for frames/s.
%   Needs colourpf's functions on the path (COLOURPFPATH).
if nargin < 3
  count = 20;
end
addpath(fullfile(build, 'mex'));
if isempty(dir(fullfile(data, 'generated-*')))
  for q = 1:count
    seq = makesequence(95 + 5 * q);
    folder = fullfile(data, sprintf('generated-%02d', q));
    mkdir(fullfile(folder, 'img'));
    for k = 1:seq.count
      imwrite(uint8(seq.read(k)), fullfile(folder, 'img', sprintf('%04d.jpg', k)));
    end
    fid = fopen(fullfile(folder, 'groundtruth_rect.txt'), 'w');
    fprintf(fid, '%.2f,%.2f,%.2f,%.2f\n', seq.truth');
    fclose(fid);
  end
end
out = tempname();
engines = {'local', 'slurm'};
seconds = zeros(1, 2);
tables = cell(1, 2);
for e = 1:2
  folder = fullfile(out, engines{e});
  clock = tic;
  evalc('rows = runbenchmark(data, folder, ''Engine'', engines{e});');
  seconds(e) = toc(clock);
  tables{e} = regexprep(fileread(fullfile(folder, 'results.csv')), '(^|\n)(([^,\n]*,){6})[^,\n]*', '$1$2');
end
fprintf('%d sequences, %d targets, %d frames\n', count, numel(rows), sum([rows.frames]));
fprintf('%-8s %8.1f s (all %d cores)\n', 'local', seconds(1), nproc());
fprintf('%-8s %8.1f s (one job array)\n', 'slurm', seconds(2));
fprintf('tables equal but for frames/s: %d\n', isequal(tables{:}));
confirm_recursive_rmdir(false, 'local');
rmdir(out, 's');
end
