function build_modules(outdir)
%BUILD_MODULES Build the colourpf modules with MEX, in MATLAB or in Octave.
%   BUILD_MODULES builds every module into the folder 'mex' beside this
%   file; BUILD_MODULES(OUTDIR) builds them into OUTDIR. Each module's help
%   file is copied beside it. Add the folder to the path to use them
%   (COLOURPFPATH adds it with the tracker's folders).
%
%   The modules, their sources and their compiler flags are those of
%   modules.txt beside this file. MATLAB needs a C++17 compiler set up for
%   MEX (see 'mex -setup C++'). When a module fails to build, a folder
%   this call made is removed again.
%
%   See also COLOURPFPATH, TINTOVAL, SWARMSTAT, LOTDRAW, BLOCKMEAN, REGIONMEANS.

root = fileparts(mfilename('fullpath'));
if nargin < 1
  outdir = fullfile(root, 'mex');
elseif isempty(regexp(outdir, '^([/\\]|[A-Za-z]:)', 'once'))
  outdir = fullfile(pwd(), outdir);  % the build runs from the root
end
modules = read_module_list(fullfile(root, 'modules.txt'));
made_outdir = exist(outdir, 'dir') ~= 7;
if made_outdir && ~mkdir(outdir)
  error('colourpf:build', 'Cannot make the folder %s', outdir);
end
scratch = tempname();
mkdir(scratch);
here = pwd();
try
  % The sources are named from the root and the objects linked from the
  % scratch folder, by relative names: mkoctfile splits paths at spaces.
  cd(root);
  for k = 1:numel(modules)
    build_module(modules(k), scratch, outdir);
  end
catch err
  cd(here);
  remove_folder(scratch);
  if made_outdir
    remove_folder(outdir);
  end
  rethrow(err);
end
cd(here);
remove_folder(scratch);
end

function build_module(module, scratch, outdir)
% Compiles each source of module (with its own flags) into the scratch
% folder, links them into outdir and copies the help file beside them.
objdir = fullfile(scratch, module.name);
mkdir(objdir);
in_octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
for s = 1:numel(module.sources)
  source = module.sources{s};
  flags = strtrim(sprintf('%s %s %s', module.base, module.exact, module.flags{s}));
  object = strrep(source(1:end - numel('.cc')), '/', '_');  % histogram_tintoval
  if in_octave
    % mkoctfile takes its compiler flags from the environment.
    saved = getenv('CXXFLAGS');
    setenv('CXXFLAGS', flags);
    try
      mex('-c', '-I.', source, '-o', fullfile(objdir, [object '.o']));
    catch err
      setenv('CXXFLAGS', saved);
      rethrow(err);
    end
    setenv('CXXFLAGS', saved);
  elseif ispc
    % MSVC keeps products unfused with /fp:precise and needs no flag for
    % the processor-specific sources, which are chosen at run time.
    mex('-c', '-I.', 'COMPFLAGS=$COMPFLAGS /std:c++17 /fp:precise', source, '-outdir', objdir);
  else
    mex('-c', '-I.', ['CXXFLAGS=$CXXFLAGS ' flags], source, '-outdir', objdir);
  end
end
listing = [dir(fullfile(objdir, '*.o')); dir(fullfile(objdir, '*.obj'))];
objects = {listing.name};
here = pwd();
cd(objdir);
try
  if in_octave
    mex('-o', module.name, objects{:}, module.links{:});
    movefile([module.name '.mex'], outdir);
  else
    mex('-outdir', outdir, '-output', module.name, objects{:}, module.links{:});
  end
catch err
  cd(here);
  rethrow(err);
end
cd(here);
copyfile(module.help, fullfile(outdir, [module.name '.m']));
end

function modules = read_module_list(file)
% The modules of the list file (its header comment gives the format): a
% struct array of name, sources (entry, core and host sources), flags (each
% source's own, as text), help, exact (the flags of every source) and base
% (the other flags of every source). Its tests and benchmarks are not built
% here.
if exist(file, 'file') ~= 2
  error('colourpf:build', 'No module list %s', file);
end
text = fileread(file);
exact = '';
base = '';
host = cell(0, 2);
modules = struct('name', {}, 'sources', {}, 'flags', {}, 'help', {}, 'links', {}, 'exact', {}, 'base', {});
for line = regexp(text, '\r?\n', 'split')
  fields = regexp(strtrim(line{1}), '\s+', 'split');
  if isempty(fields{1}) || fields{1}(1) == '#'
    continue;
  end
  [name, role, source] = fields{1:3};
  flags = strjoin(fields(4:end), ' ');
  if strcmp(role, 'flags')
    exact = strtrim([exact ' ' flags]);
    continue;
  elseif strcmp(role, 'base')
    base = strtrim([base ' ' flags]);
    continue;
  elseif any(strcmp(role, {'coretest', 'baselinetest', 'entrytest', 'octavetest', 'bench'}))
    continue;
  elseif strcmp(role, 'host')
    host(end + 1, :) = {source, flags};
    continue;
  end
  k = find(strcmp({modules.name}, name));
  if isempty(k)
    k = numel(modules) + 1;
    modules(k).name = name;
    modules(k).sources = {};
    modules(k).flags = {};
    modules(k).links = {};
  end
  switch role
    case {'entry', 'core'}
      modules(k).sources{end + 1} = source;
      modules(k).flags{end + 1} = flags;
    case 'help'
      modules(k).help = source;
    case 'link'
      modules(k).links = [modules(k).links, fields(4:end)];
    otherwise
      error('colourpf:build', '%s: unknown role ''%s''', file, role);
  end
end
for k = 1:numel(modules)
  modules(k).sources = [modules(k).sources, host(:, 1)'];
  modules(k).flags = [modules(k).flags, host(:, 2)'];
  modules(k).exact = exact;
  modules(k).base = base;
end
end

function remove_folder(folder)
if exist(folder, 'dir') == 7
  if exist('confirm_recursive_rmdir', 'builtin') || exist('confirm_recursive_rmdir', 'file')
    confirm_recursive_rmdir(false, 'local');
  end
  rmdir(folder, 's');
end
end
