% swarmstat against the vectorised form of the same moments that an Octave
% user would write (the products go to the BLAS), one set after another:
%   m = X * w';  D = X - m;  C = (D .* w) * D';
% Prints the time per call of each and their ratio, best of three batches.
% Usage: octave-cli --norc --no-history bench/swarmstat_vs_octave.m build

build = 'build';
if exist('OCTAVE_VERSION', 'builtin') ~= 0 && numel(argv()) >= 1
  args = argv();
  build = args{1};
end
addpath(fullfile(build, 'mex'));

fprintf('%4s %7s %4s %14s %14s %9s\n', 'd', 'N', 'P', 'swarmstat us', 'Octave us', 'ratio');
for d = [2 4 7 16]
  for N = [100 1000 100000]
    for P = [1 50]
      randn('state', d + N + P);
      S = randn(d, N, P);
      w = rand(1, N);
      w = w / sum(w);

      % The two agree to rounding: both compute the same sums.
      [m, C] = swarmstat(S, w);
      X = S(:, :, P);
      D = X - X * w';
      assert(max(max(abs(C(:, :, P) - (D .* w) * D'))) <= 1e-12 * max(abs(C(:))));

      % Batches of about 0.05 s of the slower form.
      tic;
      [m, C] = swarmstat(S, w);
      calls = max(1, round(0.05 / max(toc, 1e-7)));
      best_module = Inf;
      best_octave = Inf;
      for batch = 1:3
        tic;
        for r = 1:calls
          [m, C] = swarmstat(S, w);
        end
        best_module = min(best_module, toc / calls);
        tic;
        for r = 1:max(1, round(calls / 10))
          for s = 1:P
            if P == 1
              X = S;
            else
              X = S(:, :, s);
            end
            m = X * w';
            D = X - m;
            C = (D .* w) * D';
          end
        end
        best_octave = min(best_octave, toc / max(1, round(calls / 10)));
      end
      fprintf('%4d %7d %4d %14.1f %14.1f %9.1f\n', d, N, P, 1e6 * best_module, ...
              1e6 * best_octave, best_octave / best_module);
    end
  end
end
