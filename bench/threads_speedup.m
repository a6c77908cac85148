function threads_speedup(build)
%THREADS_SPEEDUP Time whole tintoval and swarmstat calls on 1 to all threads.
%   THREADS_SPEEDUP(BUILD) times calls of the modules in BUILD/mex with
%   COLOURPF_THREADS set to 1, 2, 4, 8 and unset (every processor this
%   process may run on), each the median of seven batches, and prints the
%   times and the speed-up over one thread:
%     tintoval, 500 ellipses (half-axes 20-30 by 15-25) on 480 x 640 x 3
%     tintoval, 1 ellipse of 20 x 15 on 240 x 320 x 3 (too small to share)
%     swarmstat, d = 7, N = 1000, P = 100 sets
%     swarmstat, d = 16, N = 100000, one set
%     swarmstat, d = 4, N = 100, one set (too small to share)

  addpath(fullfile(build, 'mex'));
  saved = getenv('COLOURPF_THREADS');
  rand('seed', 3);
  randn('seed', 3);

  img = floor(256 * rand(480, 640, 3));
  N = 500;
  centres = [31 + 578 * rand(1, N); 31 + 418 * rand(1, N)];
  shapes = [20 + 10 * rand(1, N); 15 + 10 * rand(1, N); zeros(1, N)];
  small_img = floor(256 * rand(240, 320, 3));
  S7 = randn(7, 1000, 100);
  w7 = rand(1, 1000);
  S16 = randn(16, 100000);
  w16 = rand(1, 100000);
  S4 = randn(4, 100);
  w4 = rand(1, 100);

  calls = {
    '500 ellipses, 480 x 640', @() tintoval(img, centres, shapes)
    '1 ellipse, 240 x 320', @() tintoval(small_img, [160.5; 120.25], [20; 15; 0.3])
    'd = 7, N = 1000, P = 100', @() swarmstat(S7, w7)
    'd = 16, N = 100000', @() swarmstat(S16, w16)
    'd = 4, N = 100', @() swarmstat(S4, w4)
  };
  settings = {'1', '2', '4', '8', ''};
  names = {'1', '2', '4', '8', 'all'};

  fprintf('%-26s', 'call (us; speed-up)');
  fprintf('%16s', names{:});
  fprintf('\n');
  for c = 1:size(calls, 1)
    call = calls{c, 2};
    setenv('COLOURPF_THREADS', '1');
    reference = call();
    times = zeros(1, numel(settings));
    for t = 1:numel(settings)
      setenv('COLOURPF_THREADS', settings{t});
      if ~isequal(call(), reference)
        error('threads_speedup: %s differs on %s threads', calls{c, 1}, names{t});
      end
      times(t) = median_time(call);
    end
    fprintf('%-26s', calls{c, 1});
    for t = 1:numel(settings)
      fprintf('%16s', sprintf('%.1f; %.2f', 1e6 * times(t), times(1) / times(t)));
    end
    fprintf('\n');
  end
  setenv('COLOURPF_THREADS', saved);
end

% The median over seven batches of the time of one call, each batch about
% 0.1 s long.
function t = median_time(call)
  tic;
  call();
  count = max(1, round(0.1 / max(toc, 1e-7)));
  batches = zeros(1, 7);
  for b = 1:7
    tic;
    for k = 1:count
      call();
    end
    batches(b) = toc / count;
  end
  t = median(batches);
end
