function swarmweigh_vs_octave(build)
%SWARMWEIGH_VS_OCTAVE Time swarmweigh against the same steps in Octave.
%   SWARMWEIGH_VS_OCTAVE(BUILD) times the tracker's move and weighing of
%   its particles as one swarmweigh call (from BUILD/mex, with the normal
%   draws of randn before it, as the tracker makes them) against the same
%   steps written out in Octave (tests/weighing/plainweigh.m, on blockmean
%   and regionmeans), on a 640 x 480 uint8 frame with 300 particles of
%   the tracker's 132 points and its default options
%   (tests/weighing/weightracker.m): a small target whose particles stay
%   within the frame, and a tall one
%   (as the cup clip's) whose regions reach past its top and bottom. It
%   prints the median time of seven batches of each, their ratio and
%   whether the two give the same bits.

  here = fileparts(mfilename('fullpath'));
  addpath(fullfile(build, 'mex'));
  addpath(fullfile(here, '..', 'tests', 'weighing'));  % plainweigh, weightracker, weighcall
  addpath(fullfile(here, '..', 'tests'), fullfile(here, '..', 'tracker'));  % trackerprivate, colourtrack
  privates = trackerprivate({'reducedview', 'regionevidence', 'boxreach'});  % plainweigh's steps
  cleanup = onCleanup(@() rmpath(privates));
  rand('state', 1);
  [x, y] = meshgrid(1:640, 1:480);
  frame = uint8(cat(3, 128 + 100 * sin(x / 23), 128 + 100 * cos(y / 17), 128 + 80 * sin((x + y) / 31)));
  cases = {'small target', [320; 240], [16; 24], 15; 'tall target', [300; 240], [50; 140], 60};
  fprintf('%-14s %14s %11s %7s %5s\n', 'case', 'swarmweigh ms', 'Octave ms', 'ratio', 'same');
  for k = 1:size(cases, 1)
    [name, centre, halfsides, scatter] = cases{k, :};
    N = 300;
    S = [centre + scatter * randn(2, N); randn(2, N); halfsides * (0.9 + 0.2 * rand(1, N)); 0.05 * randn(1, N)];
    T = weightracker(S, halfsides, 8, [8 12], {});
    calls = 50;
    [ours, theirs] = deal(zeros(1, 7));
    for batch = 1:7
      randn('state', batch);
      tic;
      for c = 1:calls
        [S1, w1, view1] = weighcall(frame, T.S, T);
      end
      ours(batch) = toc / calls;
      randn('state', batch);
      tic;
      for c = 1:calls
        [S2, w2, view2] = plainweigh(frame, T.S, T);
      end
      theirs(batch) = toc / calls;
    end
    same = 'yes';
    if ~isequal({S1, w1, view1.image, view1.f, view1.offset}, {S2, w2, view2.image, view2.f, view2.offset})
      same = 'NO';
    end
    fprintf('%-14s %14.3f %11.3f %7.1f %5s\n', name, 1000 * median(ours), 1000 * median(theirs), ...
            median(theirs) / median(ours), same);
  end
end
