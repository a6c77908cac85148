function blockmean_vs_octave(build)
%BLOCKMEAN_VS_OCTAVE Time blockmean against the vectorised Octave reduction.
%   BLOCKMEAN_VS_OCTAVE(BUILD) times blockmean, from BUILD/mex, against the
%   reduction a user would write in Octave,
%     s = reshape(img(1:R*f, 1:C*f, :), f, R, f, C, 3);
%     s = reshape(sum(sum(s, 1), 3), R, C, 3) / f^2;
%   on a 480 x 640 x 3 frame for f = 2, 3, 4, 6 and 8, the median of seven
%   batches of 20 calls each, and prints the times and their ratios. Then
%   it does the same for a uint8 frame: blockmean on the bytes against
%   blockmean(double(img), f) and against the reduction above on
%   double(img(1:R*f, 1:C*f, :)). All give the same values (checked).

  addpath(fullfile(build, 'mex'));
  rand('state', 1);
  img = 255 * rand(480, 640, 3);
  frame = uint8(img);
  factors = [2 3 4 6 8];

  fprintf('double frame\n%3s %14s %14s %7s\n', 'f', 'blockmean ms', 'Octave ms', 'ratio');
  for f = factors
    ours = median_time(@() blockmean(img, f));
    theirs = median_time(@() octave_reduction(img, f));
    check(isequal(blockmean(img, f), octave_reduction(img, f)));
    fprintf('%3d %14.3f %14.3f %7.1f\n', f, 1000 * ours, 1000 * theirs, theirs / ours);
  end

  fprintf('\nuint8 frame\n%3s %14s %16s %7s %14s %7s\n', 'f', 'blockmean ms', ...
          'double, then ms', 'ratio', 'Octave ms', 'ratio');
  for f = factors
    ours = median_time(@() blockmean(frame, f));
    converted = median_time(@() blockmean(double(frame), f));
    theirs = median_time(@() octave_reduction(frame, f));
    small = blockmean(frame, f);
    check(isequal(small, blockmean(double(frame), f)) && isequal(small, octave_reduction(frame, f)));
    fprintf('%3d %14.3f %16.3f %7.1f %14.3f %7.1f\n', f, 1000 * ours, 1000 * converted, ...
            converted / ours, 1000 * theirs, theirs / ours);
  end
end

function s = octave_reduction(img, f)
% The frame reduced f times with reshape and two sums, in double.
  R = floor(size(img, 1) / f);
  C = floor(size(img, 2) / f);
  s = reshape(double(img(1:R * f, 1:C * f, :)), f, R, f, C, 3);
  s = reshape(sum(sum(s, 1), 3), R, C, 3) / f ^ 2;
end

function seconds = median_time(call)
% The median over seven batches of 20 calls of the time of one call.
  times = zeros(1, 7);
  for batch = 1:7
    tic;
    for k = 1:20
      result = call();
    end
    times(batch) = toc / 20;
  end
  seconds = median(times);
end

function check(same)
  if ~same
    error('blockmean_vs_octave: the reductions differ');
  end
end
