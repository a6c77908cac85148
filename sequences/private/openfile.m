function fid = openfile(file, what, varargin)
% The file id of file opened for reading (fopen's further arguments in
% varargin), after checking that it is a regular file: a named pipe, a
% device or a folder is refused by name (reading one could wait forever,
% or read something else than a file), and so is a file that cannot be
% opened, with the system's reason: "Cannot open the WHAT FILE: permission
% denied". what names the file's part ('frame', 'video', 'ground-truth
% file'); the identifier is colourpf:open.
reason = irregular(file);
fid = -1;
if isempty(reason)
  [fid, reason] = fopen(file, 'r', varargin{:});
end
if fid < 0
  if isempty(reason)
    reason = 'it cannot be read';
  end
  error('colourpf:open', 'Cannot open the %s %s: %s', what, file, lower_first(reason));
end
end

function reason = irregular(file)
% Why file is no regular file (following symbolic links), or '' when it is
% one.
reason = '';
if exist('OCTAVE_VERSION', 'builtin')
  [info, err, message] = stat(file);
  if err ~= 0
    reason = message;
  elseif S_ISDIR(info.mode)
    reason = 'it is a folder';
  elseif S_ISFIFO(info.mode)
    reason = 'it is a named pipe (FIFO), not a regular file';
  elseif S_ISCHR(info.mode) || S_ISBLK(info.mode)
    reason = 'it is a device, not a regular file';
  elseif S_ISSOCK(info.mode)
    reason = 'it is a socket, not a regular file';
  elseif ~S_ISREG(info.mode)
    reason = 'it is not a regular file';
  end
elseif exist(file, 'dir') == 7
  reason = 'it is a folder';
elseif exist(file, 'file') ~= 2
  reason = 'no such file';
elseif ~java.io.File(file).isFile()
  reason = 'it is not a regular file';
end
end

function text = lower_first(text)
if numel(text) > 1 && isstrprop(text(1), 'upper') && ~isstrprop(text(2), 'upper')
  text(1) = lower(text(1));
end
end
