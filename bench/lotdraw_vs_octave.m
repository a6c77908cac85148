function lotdraw_vs_octave(build)
%LOTDRAW_VS_OCTAVE Time lotdraw against the vectorised Octave resampler.
%   LOTDRAW_VS_OCTAVE(BUILD) times lotdraw, from BUILD/mex, against
%   multinomial resampling in vectorised Octave (cumsum, sort(rand(n, 1)),
%   lookup) for 1000 and 10^6 weights, each the best of five runs of many
%   calls, and prints the ratios.

  addpath(fullfile(build, 'mex'));

  rand('seed', 1);
  sizes = [1000, 1e6];
  calls = [2000, 20];
  fprintf('%9s %14s %14s %7s\n', 'n', 'lotdraw', 'Octave', 'ratio');
  for k = 1:numel(sizes)
    n = sizes(k);
    p = rand(n, 1);
    p(1:7:end) = 0;
    module = inf;
    octave = inf;
    for trial = 1:5
      tic;
      for call = 1:calls(k)
        indice = lotdraw(p);
      end
      module = min(module, toc / calls(k));
      tic;
      for call = 1:calls(k)
        totals = cumsum(p);
        resampled = min(lookup(totals, sort(rand(n, 1)) * totals(end)) + 1, n);
      end
      octave = min(octave, toc / calls(k));
    end
    % Both are resamples: no particle of weight 0 is chosen.
    if any(p(indice) == 0) || any(p(resampled) == 0)
      error('lotdraw_vs_octave: a particle of weight 0 was chosen');
    end
    fprintf('%9d %11.1f us %11.1f us %7.1f\n', n, 1e6 * module, 1e6 * octave, ...
            octave / module);
  end
end
