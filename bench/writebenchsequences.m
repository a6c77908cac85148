function folders = writebenchsequences(root)
%WRITEBENCHSEQUENCES Write the built-in sequence and the synthetic clips.
%   FOLDERS = WRITEBENCHSEQUENCES(ROOT) writes the built-in sequence
%   (MAKESEQUENCE) as ROOT/builtin and each clip of BENCHCLIP as ROOT/NAME,
%   as benchmark folders (see WRITESEQUENCE), and returns their paths. A
%   folder already complete (its ground truth written) is kept.
%
%   See also BENCHCLIP, WRITESEQUENCE.

names = {'builtin', 'large', 'occlusion', 'distractor', 'crowd'};
folders = fullfile(root, names);
for n = 1:numel(names)
  if exist(fullfile(folders{n}, 'groundtruth_rect.txt'), 'file') == 2
    continue;
  end
  if strcmp(names{n}, 'builtin')
    seq = makesequence();
  else
    seq = benchclip(names{n});
  end
  fprintf('writing %s (%d frames)\n', folders{n}, seq.count);
  writesequence(seq, folders{n});
end
end
