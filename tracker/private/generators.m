function old = generators(new)
% The generators the tracker draws from: rand and randn (in MATLAB their
% one global stream, through RNG) and the C library's generator that
% LOTDRAW draws from (LOTSTATE). OLD = GENERATORS() returns their states;
% OLD = GENERATORS(STATES) sets states that GENERATORS returned, and
% OLD = GENERATORS(SEED) seeds all three with SEED (a whole number 0 to
% 2^32-1, as RNG(SEED) does: rand('state', SEED) and randn('state', SEED)
% in Octave); both return the states before. Octave's own states are set
% directly, a tenth of the time RNG takes there.
octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
if octave
  old.rand = rand('state');
  old.randn = randn('state');
else
  old.rand = rng();
  old.randn = [];
end
if nargin == 0
  old.lot = lotstate();
  return;
end
if isstruct(new)
  seed = new.rand;
  normal = new.randn;
  old.lot = lotstate(new.lot);
else
  seed = new;
  normal = new;
  old.lot = lotstate(new);
end
if octave
  rand('state', seed);
  randn('state', normal);
else
  rng(seed);
end
end
