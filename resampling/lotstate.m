%LOTSTATE Save, restore or seed the generator that LOTDRAW draws from.
%   STATE = LOTSTATE() returns the state of the C library's generator, the
%   one LOTDRAW takes its draws from (not Octave's or MATLAB's rand), as a
%   uint8 row. Nothing is drawn or changed.
%
%   OLD = LOTSTATE(STATE) returns the generator to a STATE that LOTSTATE
%   returned earlier in this session: the draws that followed then follow
%   again.
%
%   OLD = LOTSTATE(SEED) seeds the generator with SEED, a whole number from
%   0 to 4294967295, as the C library's srand(SEED) does (with glibc, seeds
%   0 and 1 both give the sequence a new process starts with).
%
%   Both forms return OLD, the state before the change, so that a caller
%   can give the generator back as it found it:
%
%     old = lotstate(7);        % the same draws on every run
%     idx = lotdraw(w);
%     lotstate(old);            % the caller's draws go on as before
%
%   LOTDRAW itself never seeds: a caller that wants reproducible draws
%   seeds or restores with LOTSTATE. COLOURTRACK's 'Seed' does so.
%
%   The state can be read only where the C library gives a way to (glibc,
%   as on Linux). Elsewhere STATE is empty, LOTSTATE(STATE) changes
%   nothing, and only seeding works.
%
%   Messages:
%     Usage: state = lotstate() or old = lotstate(state) or old = lotstate(seed)
%     The state must be a uint8 row that lotstate returned
%     The seed must be a whole number from 0 to 4294967295
%   with identifiers colourpf:lotstate:inputCount, :state and :seed.
%
%   See also LOTDRAW, COLOURTRACK.

%!test
%! old = lotstate(5);
%! a = lotdraw(ones(1, 20));
%! lotstate(5);
%! b = lotdraw(ones(1, 20));
%! lotstate(old);
%! assert(a, b);
%!test
%! s = lotstate();
%! a = lotdraw(ones(1, 20));
%! lotstate(s);
%! assert(lotdraw(ones(1, 20)), a);
%!error <The seed must be a whole number from 0 to 4294967295> lotstate(1.5)
%!error <The state must be a uint8 row that lotstate returned> lotstate(uint8(1:3))
