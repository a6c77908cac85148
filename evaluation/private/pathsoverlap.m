function yes = pathsoverlap(a, b)
% Whether the folders a and b are one, or one lies inside the other, once
% both are made absolute with their links and '..' resolved. Either may
% not exist yet: its nearest existing parent is resolved instead.
a = resolved(a);
b = resolved(b);
yes = strcmp(a, b) || strncmp(a, [b filesep], numel(b) + 1) || strncmp(b, [a filesep], numel(a) + 1);
end

function path = resolved(path)
if isempty(regexp(path, '^([A-Za-z]:)?[\\/]', 'once'))
  path = fullfile(pwd(), path);
end
rest = '';
while true
  [real, ok] = canonical(path);
  if ok
    break;
  end
  [parent, name, ext] = fileparts(path);
  if isempty(parent) || strcmp(parent, path)
    real = path;
    break;
  end
  rest = fullfile([name ext], rest);
  path = parent;
end
path = fullfile(real, rest);
while numel(path) > 1 && any(path(end) == '/\')
  path(end) = [];
end
end

function [real, ok] = canonical(path)
if exist('OCTAVE_VERSION', 'builtin')
  [real, status] = canonicalize_file_name(path);
  ok = status == 0;
else
  ok = exist(path, 'file') ~= 0;
  real = char(java.io.File(path).getCanonicalPath());
end
end
