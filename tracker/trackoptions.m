function opt = trackoptions(args)
%TRACKOPTIONS COLOURTRACK's parameters, checked: OPT = TRACKOPTIONS({NAME, VALUE, ...}).
% COLOURTRACK's parameters from name/value pairs over their defaults, each
% checked against its range. 'Box' takes four numbers and 'BeforeFrame' a
% function, which PARSEOPTIONS does not, so they are taken out first
% (COLOURTRACK checks the box). A refusal's identifier names the
% parameter: colourpf:track:Bins, ... (see PARSEOPTIONS).
%
% See also COLOURTRACK, PARSEOPTIONS.
box = [];
before_frame = [];
keep = true(size(args));
for k = 1:2:numel(args) - 1
  if ischar(args{k}) && strcmpi(args{k}, 'Box')
    box = args{k + 1};
    keep(k:k + 1) = false;
  elseif ischar(args{k}) && strcmpi(args{k}, 'BeforeFrame')
    before_frame = args{k + 1};
    if ~isempty(before_frame) && ~isa(before_frame, 'function_handle')
      error('colourpf:track:BeforeFrame', 'Parameter ''BeforeFrame'' must be a function handle, called as f(k) before frame k is read');
    end
    keep(k:k + 1) = false;
  end
end
opt = parseoptions(struct( ...
  'Box', [], 'Particles', 300, 'Lambda', 30, 'Bins', 8, 'MaxPixels', 1500, ...
  'PositionNoise', 0.1, 'VelocityNoise', 0.05, 'StartVelocityNoise', 0.5, ...
  'WideShare', 0.2, 'WideSpread', 1, ...
  'ScaleNoise', 0.03, 'TrackAngle', true, 'AngleNoise', 0.05, 'Surround', sqrt(2), 'Adapt', 0.02, ...
  'AdaptAbove', 0.7, 'FrameShare', 0.5, 'FrameSeparation', 0.5, 'WideIfDistinct', true, ...
  'EvidenceShare', 0.5, 'Lookalikes', 0, ...
  'LostCoast', 0.8, 'LostTurn', 0, 'LostReach', 0, 'FoundContrast', 0, 'SupportShare', 0, 'Seed', [], 'Progress', 'auto'), args(keep), 'colourpf:track');
opt.Box = box;
opt.BeforeFrame = before_frame;
% Name, least, greatest, whole number. Bins stops at 32, whose 32768
% cells a histogram still holds with ease.
ranges = {
  'Particles',          1,   100000, true
  'Lambda',             0,   1000,   false
  'Bins',               1,   32,     true
  'MaxPixels',          16,  1e7,    true
  'PositionNoise',      0,   100,    false
  'VelocityNoise',      0,   100,    false
  'WideShare',          0,   1,      false
  'WideSpread',         0,   100,    false
  'ScaleNoise',         0,   1,      false
  'StartVelocityNoise', 0,   100,    false
  'AngleNoise',         0,   10,     false
  'Surround',           1.1, 10,     false
  'Adapt',              0,   1,      false
  'AdaptAbove',         0,   1,      false
  'FrameShare',         0,   1,      false
  'FrameSeparation',    0,   1,      false
  'EvidenceShare',      0,   1,      false
  'Lookalikes',         0,   100,    false
  'LostCoast',          0,   1,      false
  'LostTurn',           0,   1,      false
  'LostReach',          0,   100,    false
  'FoundContrast',      0,   1,      false
  'SupportShare',       0,   1,      false
  'Seed',               0,   2 ^ 32 - 1, true
};
for k = 1:size(ranges, 1)
  [name, least, greatest, whole] = ranges{k, :};
  value = opt.(name);
  if isempty(value)
    continue;
  end
  if value < least || value > greatest || (whole && value ~= round(value))
    kind = 'a number';
    if whole
      kind = 'a whole number';
    end
    error(['colourpf:track:' name], 'Parameter ''%s'' must be %s from %.10g to %.10g', name, kind, least, greatest);
  end
  % The tracker's arithmetic is in double, whatever class a value came in.
  opt.(name) = double(value);
end
for name = {'TrackAngle', 'WideIfDistinct'}
  value = opt.(name{1});
  if ~(islogical(value) || any(value == [0 1]))
    error(['colourpf:track:' name{1}], 'Parameter ''%s'' must be true or false', name{1});
  end
end
if ~any(strcmpi(opt.Progress, {'auto', 'off'}))
  error('colourpf:track:Progress', 'Parameter ''Progress'' must be ''auto'' or ''off''');
end
end
