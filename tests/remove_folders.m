function remove_folders(varargin)
% REMOVE_FOLDERS Removes each of the folders given that exists, with all it
% holds, without asking: a test's cleanup of its fixtures.
confirm_recursive_rmdir(false, 'local');
for k = 1:nargin
  if exist(varargin{k}, 'dir')
    rmdir(varargin{k}, 's');
  end
end
end
