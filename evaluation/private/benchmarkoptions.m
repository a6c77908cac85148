function [sets, workers, tracked, engine, cluster, common] = benchmarkoptions(args)
% The runner's own parameters (the Slurm engine's checked by SLURMOPTIONS);
% the others go to every set.
if mod(numel(args), 2) ~= 0
  error('colourpf:benchmark:pairs', 'Parameters come in name, value pairs');
end
sets = {'default', {}};
workers = corecount();
tracked = false;
engine = 'local';
slurm = {};
common = {};
for k = 1:2:numel(args)
  name = args{k};
  value = args{k + 1};
  if ischar(name) && strcmpi(name, 'Sets')
    if ~iscell(value) || size(value, 2) ~= 2 || isempty(value) || ~iscellstr(value(:, 1)) ...
       || ~all(cellfun(@iscell, value(:, 2))) ...
       || any(cellfun(@isempty, regexp(value(:, 1), '^[A-Za-z0-9][A-Za-z0-9_.-]*$', 'once'))) ...
       || numel(unique(value(:, 1))) < size(value, 1)
      error('colourpf:benchmark:Sets', ['Parameter ''Sets'' must be an S x 2 cell of distinct names ' ...
            '(letters, digits, _ . -) and parameter lists, e.g. {''default'', {}; ''fine'', {''Particles'', 600}}']);
    end
    sets = value;
  elseif ischar(name) && strcmpi(name, 'Workers')
    if ~isnumeric(value) || ~isscalar(value) || ~isreal(value) || value < 1 || value ~= round(value)
      error('colourpf:benchmark:Workers', 'Parameter ''Workers'' must be a whole number of at least 1');
    end
    workers = double(value);
  elseif ischar(name) && strcmpi(name, 'Tracked')
    if ~(islogical(value) || isnumeric(value)) || ~isscalar(value)
      error('colourpf:benchmark:Tracked', 'Parameter ''Tracked'' must be true or false');
    end
    tracked = logical(value);
  elseif ischar(name) && strcmpi(name, 'Engine')
    if ~ischar(value) || ~any(strcmpi(value, {'local', 'slurm'}))
      error('colourpf:benchmark:Engine', 'Parameter ''Engine'' must be ''local'' or ''slurm''');
    end
    engine = lower(value);
  elseif ischar(name) && strncmpi(name, 'Slurm', 5)
    slurm(end + 1:end + 2) = {name, value};
  else
    common(end + 1:end + 2) = {name, value};
  end
end
cluster = slurmoptions(slurm);
if ~isempty(slurm) && ~strcmp(engine, 'slurm')
  error('colourpf:benchmark:Engine', 'Parameter ''%s'' needs ''Engine'', ''slurm''', slurm{1});
end
end
