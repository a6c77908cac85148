% build_modules builds every module with mex in Octave, and the modules it
% builds answer like the ones of the main build.

%!test
%! out = tempname();
%! build_modules(out);
%! here = pwd();
%! unwind_protect
%!   cd(out);
%!   img = zeros(7, 7, 3);
%!   img(5, 5, 1) = 255;
%!   H = tintoval(img, [5; 5], [2; 1; 0]);
%!   assert(which('tintoval'), fullfile(out, 'tintoval.mex'));
%!   assert(H(1), 1.875 / 2.875, eps);
%!   assert(H(8), 1 / 2.875, eps);
%!   assert(which('lotdraw'), fullfile(out, 'lotdraw.mex'));
%!   assert(lotdraw([0 1 0]), [2 2 2]);
%!   assert(which('swarmstat'), fullfile(out, 'swarmstat.mex'));
%!   [m, C] = swarmstat([1 3], [1 1]);
%!   assert([m, C], [4, 10]);
%!   assert(which('blockmean'), fullfile(out, 'blockmean.mex'));
%!   assert(blockmean([1 3; 5 7], 2), 4);
%! unwind_protect_cleanup
%!   cd(here);
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(out, 's');
%! end_unwind_protect
