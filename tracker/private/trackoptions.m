function opt = trackoptions(args)
% COLOURTRACK's parameters from name/value pairs over their defaults, each
% checked against its range.
opt = parseoptions(struct( ...
  'Box', [], 'Particles', 300, 'Lambda', 20, 'Bins', 8, 'MaxPixels', 1500, ...
  'PositionNoise', 2, 'VelocityNoise', 1, 'StartVelocityNoise', 3, ...
  'ScaleNoise', 0.03, 'TrackAngle', true, 'AngleNoise', 0.05, 'Surround', sqrt(2), 'Adapt', 0.02, ...
  'AdaptAbove', 0.7, 'Seed', [], 'Progress', 'auto'), args);
% Name, least, greatest, whole number.
ranges = {
  'Particles',          1,   100000, true
  'Lambda',             0,   1000,   false
  'Bins',               1,   32,     true
  'MaxPixels',          16,  1e7,    true
  'PositionNoise',      0,   1e4,    false
  'VelocityNoise',      0,   1e4,    false
  'ScaleNoise',         0,   1,      false
  'StartVelocityNoise', 0,   1e4,    false
  'AngleNoise',         0,   10,     false
  'Surround',           1.1, 10,     false
  'Adapt',              0,   1,      false
  'AdaptAbove',         0,   1,      false
};
for k = 1:size(ranges, 1)
  [name, least, greatest, whole] = ranges{k, :};
  value = opt.(name);
  if value < least || value > greatest || (whole && value ~= round(value))
    kind = 'a number';
    if whole
      kind = 'a whole number';
    end
    error('colourpf:options', 'Parameter ''%s'' must be %s from %g to %g', name, kind, least, greatest);
  end
end
if opt.Bins ^ 3 * opt.Particles > 2 ^ 26
  error('colourpf:options', ['Parameters ''Bins'' and ''Particles'' ask for %d histogram values ' ...
        '(Bins^3 x Particles); at most 67108864 are allowed'], opt.Bins ^ 3 * opt.Particles);
end
if ~(islogical(opt.TrackAngle) || any(opt.TrackAngle == [0 1]))
  error('colourpf:options', 'Parameter ''TrackAngle'' must be true or false');
end
if ~any(strcmpi(opt.Progress, {'auto', 'off'}))
  error('colourpf:options', 'Parameter ''Progress'' must be ''auto'' or ''off''');
end
end
