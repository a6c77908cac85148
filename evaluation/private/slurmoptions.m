function cluster = slurmoptions(args)
% The Slurm engine's parameters from the name, value list args (names
% starting with Slurm), checked, as a struct of sbatch's option values ('' or
% {} when not given): partition, time, memory, account, max_running (0
% for no limit) and extra (a cell of further sbatch arguments).
cluster = struct('partition', '', 'time', '', 'memory', '', 'account', '', ...
                 'max_running', 0, 'extra', {{}});
for k = 1:2:numel(args)
  name = args{k};
  value = args{k + 1};
  switch lower(name)
    case 'slurmpartition'
      cluster.partition = word('SlurmPartition', value, 'a partition name');
    case 'slurmaccount'
      cluster.account = word('SlurmAccount', value, 'an account name');
    case 'slurmtime'
      cluster.time = amount('SlurmTime', value, '^(\d+-)?\d+(:\d+){0,2}$', ...
                            'minutes, or a Slurm time such as ''90'', ''1:30:00'' or ''1-12''');
    case 'slurmmemory'
      cluster.memory = amount('SlurmMemory', value, '^\d+[KMGT]?$', 'megabytes, or a Slurm size such as ''800M'' or ''4G''');
    case 'slurmmaxrunning'
      if ~isnumeric(value) || ~isscalar(value) || ~isreal(value) || value < 1 || value ~= round(value)
        error('colourpf:benchmark:SlurmMaxRunning', 'Parameter ''SlurmMaxRunning'' must be a whole number of at least 1');
      end
      cluster.max_running = double(value);
    case 'slurmargs'
      if ~iscellstr(value)
        error('colourpf:benchmark:SlurmArgs', 'Parameter ''SlurmArgs'' must be a cell of sbatch arguments, e.g. {''--qos=short''}');
      end
      cluster.extra = value(:)';
    otherwise
      error('colourpf:benchmark:unknown', ['Unknown parameter ''%s''; the Slurm engine''s parameters are ' ...
            'SlurmPartition, SlurmAccount, SlurmTime, SlurmMemory, SlurmMaxRunning and SlurmArgs'], name);
  end
end
end

function value = word(name, value, what)
if ~ischar(value) || size(value, 1) ~= 1 || isempty(value) || any(isspace(value))
  error(['colourpf:benchmark:' name], 'Parameter ''%s'' must be %s without spaces', name, what);
end
end

function value = amount(name, value, pattern, what)
% A number (whole, at least 1) or a text of pattern, as sbatch's text.
if isnumeric(value) && isscalar(value) && isreal(value) && value >= 1 && value == round(value)
  value = sprintf('%d', value);
elseif ~ischar(value) || size(value, 1) ~= 1 || isempty(regexp(value, pattern, 'once'))
  error(['colourpf:benchmark:' name], 'Parameter ''%s'' must be a whole number of %s', name, what);
end
end

