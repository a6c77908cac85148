function colourpfpath(modules)
%COLOURPFPATH Put colourpf's functions on the path, from a checkout.
%   COLOURPFPATH adds the folders of the checkout this file lies in:
%     tracker/     the particle filter (COLOURTRACK, RUNTRACKER, ...)
%     sequences/   the readers of frames (OPENSEQUENCE, VIDEOSTREAM, ...)
%     evaluation/  scores and the dataset runner (TRACKSCORES, RUNBENCHMARK, ...)
%     pictures/    the contact sheet and the painters (CONTACTSHEET, ...)
%   and the folder 'mex' beside this file when it exists, where
%   BUILD_MODULES puts the compiled modules.
%   COLOURPFPATH(MODULES) adds the folder MODULES of the compiled modules
%   instead of 'mex' (e.g. 'build/mex', where make builds them).
%
%   An installed package (pkg load colourpf) needs none of this.
%
%   Example:
%     addpath('/path/to/colourpf'); colourpfpath('/path/to/colourpf/build/mex');
%     runtracker('', '', 'out');
%
%   See also BUILD_MODULES, RUNTRACKER.

root = fileparts(mfilename('fullpath'));
% tools/make-dist packs the functions of these folders, read from this line.
folders = {'tracker', 'sequences', 'evaluation', 'pictures'};
for k = 1:numel(folders)
  addpath(fullfile(root, folders{k}));
end
if nargin < 1
  modules = fullfile(root, 'mex');
  if exist(modules, 'dir') ~= 7
    return;
  end
end
if ~ischar(modules)
  error('colourpf:path', 'The folder of modules must be text');
end
if exist(modules, 'dir') ~= 7
  error('colourpf:path', 'No such folder of modules: %s', modules);
end
addpath(modules);
end
