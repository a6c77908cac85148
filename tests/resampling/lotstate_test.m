% lotstate against lotdraw in Octave: a seed or a saved state gives the same
% draws however many other draws came between, and the caller's sequence
% is given back as it was.

%!test
%! w = rand(1, 200);
%! old = lotstate(3);
%! a = lotdraw(w);
%! lotdraw(w); lotdraw(w);
%! lotstate(3);
%! assert(lotdraw(w), a);
%! lotstate(old);

%!test
%! % Restoring after seeding: the caller's next draws are those it would
%! % have had without the seeded ones between.
%! w = rand(1, 50);
%! s = lotstate();
%! want = lotdraw(w);
%! lotstate(s);
%! old = lotstate(11);
%! lotdraw(w);
%! lotstate(old);
%! assert(lotdraw(w), want);

%!test
%! % Seeds 0 and 1 give the same sequence (glibc), others another.
%! w = rand(1, 100);
%! old = lotstate(0); a = lotdraw(w);
%! lotstate(1); b = lotdraw(w);
%! lotstate(2); c = lotdraw(w);
%! lotstate(old);
%! assert(a, b);
%! assert(~isequal(a, c));

%!test
%! s = lotstate();
%! assert(isa(s, 'uint8'));
%! assert(size(s, 1), 1);
%! assert(isequal(lotstate(), s));

%!error <Usage: state = lotstate\(\) or old = lotstate\(state\) or old = lotstate\(seed\)> lotstate(1, 2)
%!error <The seed must be a whole number from 0 to 4294967295> lotstate(-1)
%!error <The seed must be a whole number from 0 to 4294967295> lotstate(2^32)
%!error <The seed must be a whole number from 0 to 4294967295> lotstate('a')
%!error <The state must be a uint8 row that lotstate returned> lotstate(lotstate()')
