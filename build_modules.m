function build_modules(outdir)
%BUILD_MODULES Build the colourpf modules with MEX, in MATLAB or in Octave.
%   BUILD_MODULES builds every module into the folder 'mex' beside this
%   file; BUILD_MODULES(OUTDIR) builds them into OUTDIR. Each module's help
%   file is copied beside it. Add the folder to the path to use them.
%
%   MATLAB needs a C++17 compiler set up for MEX (see 'mex -setup C++').
%
%   See also TINTOVAL, SWARMSTAT, LOTDRAW, BLOCKMEAN.

root = fileparts(mfilename('fullpath'));
if nargin < 1
  outdir = fullfile(root, 'mex');
end
if ~exist(outdir, 'dir')
  mkdir(outdir);
end

% Module, its folder, its core sources.
modules = {
  'tintoval', 'histogram', {'ellipse_colour_histograms.cc'}
  'lotdraw', 'resampling', {'resample_indices.cc', 'rand_sequence.cc'}
  'swarmstat', 'moments', {'weighted_moments.cc', 'weighted_moments_avx2.cc'}
  'blockmean', 'reduction', {'block_means.cc'}
};

in_octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
include = ['-I' root];
for k = 1:size(modules, 1)
  name = modules{k, 1};
  folder = fullfile(root, modules{k, 2});
  sources = [{fullfile(folder, [name '.cc'])}, ...
             cellfun(@(f) fullfile(folder, f), modules{k, 3}, 'UniformOutput', false), ...
             {fullfile(root, 'host', 'host.cc')}];
  if in_octave
    % mkoctfile takes its compiler flags from the environment.
    saved = getenv('CXXFLAGS');
    setenv('CXXFLAGS', '-O2 -std=c++17 -ffp-contract=off -fno-trapping-math -fvisibility=hidden');
    try
      mex(include, '-o', fullfile(outdir, name), sources{:});
    catch err
      setenv('CXXFLAGS', saved);
      rethrow(err);
    end
    setenv('CXXFLAGS', saved);
  elseif ispc
    mex(include, '-outdir', outdir, '-output', name, ...
        'COMPFLAGS=$COMPFLAGS /std:c++17 /fp:precise', sources{:});
  else
    mex(include, '-outdir', outdir, '-output', name, ...
        'CXXFLAGS=$CXXFLAGS -std=c++17 -ffp-contract=off -fno-trapping-math -fvisibility=hidden', sources{:});
  end
  copyfile(fullfile(folder, [name '.m']), outdir);
end
end
