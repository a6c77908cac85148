function blockmean_vs_octave(build)
%BLOCKMEAN_VS_OCTAVE Time blockmean against the vectorised Octave reduction.
%   BLOCKMEAN_VS_OCTAVE(BUILD) times blockmean, from BUILD/mex, against the
%   reduction a user would write in Octave,
%     s = reshape(img(1:R*f, 1:C*f, :), f, R, f, C, 3);
%     s = reshape(sum(sum(s, 1), 3), R, C, 3) / f^2;
%   on a 480 x 640 x 3 frame for f = 2, 3, 4, 6 and 8, the median of seven
%   batches of 20 calls each, and prints the times and their ratios. The
%   two give the same values (checked).

  addpath(fullfile(build, 'mex'));
  randn('state', 1);
  img = 255 * rand(480, 640, 3);
  fprintf('%3s %14s %14s %7s\n', 'f', 'blockmean ms', 'Octave ms', 'ratio');
  for f = [2 3 4 6 8]
    R = floor(480 / f);
    C = floor(640 / f);
    [ours, theirs] = deal(zeros(1, 7));
    for batch = 1:7
      tic;
      for k = 1:20
        small = blockmean(img, f);
      end
      ours(batch) = toc / 20;
      tic;
      for k = 1:20
        s = reshape(img(1:R * f, 1:C * f, :), f, R, f, C, 3);
        s = reshape(sum(sum(s, 1), 3), R, C, 3) / f ^ 2;
      end
      theirs(batch) = toc / 20;
    end
    if ~isequal(small, s)
      error('blockmean_vs_octave: the two reductions differ');
    end
    fprintf('%3d %14.3f %14.3f %7.1f\n', f, 1000 * median(ours), 1000 * median(theirs), ...
            median(theirs) / median(ours));
  end
end
