function p = trackprogress(step, varargin)
% The progress line: p = trackprogress('start', mode, K), then
% p = trackprogress('show', p, k, seconds) after frame k and
% trackprogress('end', p, K, seconds). In place on a terminal, else a
% plain line each quarter; mode 'off' shows nothing.
switch step
  case 'start'
    [mode, K] = varargin{:};
    p.on = strcmpi(mode, 'auto') && K > 1;
    p.inplace = p.on && isterminal();
    p.K = K;
    p.next = 2;
    if ~p.inplace
      p.next = ceil(K / 4);
    end
  case 'show'
    [p, k, seconds] = varargin{:};
    if ~p.on || k < p.next
      return;
    end
    rate = (k - 1) / max(seconds, eps);
    if p.inplace
      fprintf('\rframe %d of %d, %.0f frames/s ', k, p.K, rate);
      flush_output();
      p.next = k + 10;
    else
      fprintf('frame %d of %d, %.0f frames/s\n', k, p.K, rate);
      p.next = min(k + ceil(p.K / 4), p.K);
    end
  case 'end'
    [p, K, seconds] = varargin{:};
    if p.inplace
      fprintf('\rframe %d of %d, %.0f frames/s\n', K, K, (K - 1) / max(seconds, eps));
    end
end
end

function flush_output()
if exist('OCTAVE_VERSION', 'builtin')
  fflush(stdout);
end
end
