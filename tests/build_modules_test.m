% build_modules builds every module with mex in Octave from a folder whose
% path holds a space, into a folder named relative to the current one; the
% modules it builds answer like the ones of the main build, and a failed
% build leaves no folder of its own behind.

%!function copy = copy_of_sources(root)
%! % The files build_modules reads, in a fresh folder with a space in its path.
%! copy = [tempname() ' with space'];
%! mkdir(copy);
%! copyfile(fullfile(root, 'build_modules.m'), copy);
%! copyfile(fullfile(root, 'modules.txt'), copy);
%! % The folders of the sources modules.txt lists.
%! lines = strsplit(fileread(fullfile(root, 'modules.txt')), char(10));
%! found = regexp(lines, '^\S+\s+(?:entry|core|help|host)\s+([^/\s]+)/', 'tokens', 'once');
%! folders = unique(cellfun(@(t) t{1}, found(~cellfun(@isempty, found)), 'UniformOutput', false));
%! for folder = folders
%!   copyfile(fullfile(root, folder{1}), fullfile(copy, folder{1}));
%! end

%!function remove(folder)
%! confirm_recursive_rmdir(false, 'local');
%! rmdir(folder, 's');

%!test
%! root = fileparts(which('build_modules'));
%! copy = copy_of_sources(root);
%! here = pwd();
%! rmpath(root);
%! addpath(copy);  % the copy's build_modules
%! unwind_protect
%!   % An output folder named from another current folder.
%!   [parent, name, ext] = fileparts(copy);
%!   cd(parent);
%!   build_modules(fullfile([name ext], 'built'));
%!   out = fullfile(copy, 'built');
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
%!   assert(exist(fullfile(out, 'swarmstat.m'), 'file'), 2);
%!   assert(which('blockmean'), fullfile(out, 'blockmean.mex'));
%!   assert(blockmean([1 3; 5 7], 2), 4);
%!   assert(which('regionmeans'), fullfile(out, 'regionmeans.mex'));
%!   assert(regionmeans(zeros(3, 3, 3), 0.25, [2; 2], [0; 0; 0], [0; 0], 2), 0.5);
%!
%!   % A source that does not compile: the error comes through and the
%!   % folder the call made is gone.
%!   cd(copy);
%!   fid = fopen(fullfile(copy, 'histogram', 'tintoval.cc'), 'a');
%!   fprintf(fid, '\n#error this source is broken\n');
%!   fclose(fid);
%!   failed = 'not made';  % relative to the current folder
%!   try
%!     build_modules(failed);
%!   catch err
%!   end
%!   assert(exist('err', 'var') == 1);
%!   assert(exist(fullfile(copy, failed), 'dir'), 0);
%! unwind_protect_cleanup
%!   cd(here);
%!   rmpath(copy);
%!   addpath(root);
%!   remove(copy);
%! end_unwind_protect
