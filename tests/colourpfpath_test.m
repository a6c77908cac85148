% colourpfpath, the one call that puts a checkout's functions on the path.

%!test
%! root = fileparts(which('colourpfpath'));
%! folders = fullfile(root, {'tracker', 'sequences', 'evaluation', 'pictures'});
%! modules = tempname();
%! mkdir(modules);
%! saved = path();
%! unwind_protect
%!   for f = folders
%!     if any(strcmp(strsplit(path(), pathsep()), f{1}))
%!       rmpath(f{1});
%!     end
%!   end
%!   assert(exist('colourtrack', 'file'), 0);
%!   colourpfpath(modules);
%!   on_path = strsplit(path(), pathsep());
%!   assert(all(ismember([folders, {modules}], on_path)));
%!   for name = {'colourtrack', 'opensequence', 'runbenchmark', 'contactsheet'}
%!     assert(exist(name{1}, 'file'), 2);
%!   end
%! unwind_protect_cleanup
%!   path(saved);
%!   rmdir(modules);
%! end_unwind_protect

%!error <No such folder of modules: no such folder> colourpfpath('no such folder')
%!error <The folder of modules must be text> colourpfpath(3)
%!test
%! assert(refusal_identifier(@() colourpfpath('no such folder')), 'colourpf:path');
