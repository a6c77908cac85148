function [limit, options] = timelimit(options)
% 'TimeLimit' taken out of the parameters, checked, as a function of the
% frame count that gives a target's seconds: by default a minute and a
% second per frame.
limit = @(frames) 60 + frames;
keep = true(size(options));
for k = 1:2:numel(options) - 1
  if ischar(options{k}) && strcmpi(options{k}, 'TimeLimit')
    value = options{k + 1};
    if ~isempty(value) && (~isnumeric(value) || ~isscalar(value) || ~isreal(value) || ~(value > 0))
      error('colourpf:benchmark:TimeLimit', 'Parameter ''TimeLimit'' must be a number of seconds above 0, or [] for a minute and a second per frame');
    end
    if ~isempty(value)
      limit = @(frames) double(value);
    end
    keep(k:k + 1) = false;
  end
end
options = options(keep);
end
