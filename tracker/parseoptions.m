function opt = parseoptions(defaults, args, area)
%PARSEOPTIONS Checked name/value pairs: OPT = PARSEOPTIONS(DEFAULTS, {NAME, VALUE, ...}, AREA).
% Name/value pairs over a struct of defaults. Names match whatever their
% case; a value must be of its default's kind: text for text, and for a
% number or a logical a real, finite, non-negative scalar (or empty where
% the default is empty or 'Seed').
% A refusal's identifier is AREA:NAME for the value of parameter NAME
% (e.g. colourpf:track:Bins), AREA:pairs for an odd count or a name that
% is not text, and AREA:unknown for a name not among the defaults'.
%
% See also TRACKOPTIONS, CONTACTSHEET.
opt = defaults;
names = fieldnames(defaults);
if mod(numel(args), 2) ~= 0
  error([area ':pairs'], 'Parameters come in name, value pairs');
end
for k = 1:2:numel(args)
  name = args{k};
  value = args{k + 1};
  if ~ischar(name)
    error([area ':pairs'], 'Parameter names must be text');
  end
  match = find(strcmpi(name, names));
  if isempty(match)
    error([area ':unknown'], 'Unknown parameter ''%s''; the parameters are %s', ...
          name, strjoin(names', ', '));
  end
  name = names{match};
  default = defaults.(name);
  if ischar(default)
    ok = ischar(value);
  elseif isempty(value)
    ok = isempty(default) || strcmp(name, 'Seed');
  else
    ok = (isnumeric(value) || islogical(value)) && isscalar(value) && isreal(value) ...
         && isfinite(value) && value >= 0;
  end
  if ~ok
    if ischar(default)
      error([area ':' name], 'Parameter ''%s'' must be text', name);
    end
    error([area ':' name], 'Parameter ''%s'' must be a finite number of at least 0', name);
  end
  opt.(name) = value;
end
end
