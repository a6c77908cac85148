function swarmstat_vs_octave(build)
%SWARMSTAT_VS_OCTAVE Time swarmstat against the vectorised Octave moments.
%   SWARMSTAT_VS_OCTAVE(BUILD) times swarmstat, from BUILD/mex, against the
%   same moments in vectorised Octave, whose products go to the BLAS, one
%   set after another:
%     m = X * w';  D = X - m;  C = (D .* w) * D';
%   for d = 2, 4, 7, 16 components, N = 100, 1000, 100000 particles and
%   P = 1 and 50 sets, each the best of three batches of calls, and prints
%   the times and their ratios.

  addpath(fullfile(build, 'mex'));

  fprintf('%4s %7s %4s %14s %14s %9s\n', 'd', 'N', 'P', 'swarmstat us', 'Octave us', 'ratio');
  for d = [2 4 7 16]
    for N = [100 1000 100000]
      for P = [1 50]
        rng(d + N + P);
        S = randn(d, N, P);
        w = rand(1, N);
        w = w / sum(w);

        % The two agree to rounding: both compute the same sums.
        [m, C] = swarmstat(S, w);
        X = S(:, :, P);
        D = X - X * w';
        if max(max(abs(C(:, :, P) - (D .* w) * D'))) > 1e-12 * max(abs(C(:)))
          error('swarmstat_vs_octave: the two covariances differ');
        end

        % Batches of about 0.05 s of swarmstat, a tenth as many Octave calls.
        tic;
        [m, C] = swarmstat(S, w);
        calls = max(1, round(0.05 / max(toc, 1e-7)));
        octave_calls = max(1, round(calls / 10));
        module = Inf;
        octave = Inf;
        for batch = 1:3
          tic;
          for call = 1:calls
            [m, C] = swarmstat(S, w);
          end
          module = min(module, toc / calls);
          tic;
          for call = 1:octave_calls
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
          octave = min(octave, toc / octave_calls);
        end
        fprintf('%4d %7d %4d %14.1f %14.1f %9.1f\n', d, N, P, 1e6 * module, ...
                1e6 * octave, octave / module);
      end
    end
  end
end
