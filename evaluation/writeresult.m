function writeresult(file, kind, data)
%WRITERESULT Write a result file whole or not at all.
%   WRITERESULT(FILE, KIND, DATA) writes DATA to FILE: KIND 'text' writes
%   the char row DATA as it is, 'png' the uint8 picture DATA as PNG, 'row'
%   the struct DATA as the variable row of a MAT-file. The data goes to a
%   temporary name beside FILE (FILE.PID.part), is read back, and only
%   then is renamed to FILE, so that a full disk or a process stopped
%   mid-way never leaves a cut-short file that looks complete, and a FILE
%   written before stays as it was when writing it again fails. Any
%   failure removes the temporary file and raises colourpf:write
%   'Cannot write FILE: REASON', the reason the system's where it gives
%   one ('No space left on device', 'Permission denied', ...).
%
%   WRITETRACK, SCOREPLOT, CONTACTSHEET and RUNBENCHMARK write through it.
%
%   See also WRITETRACK, RUNBENCHMARK.

if ~ischar(file) || isempty(file)
  error('colourpf:write:file', 'The file to write must be a file name');
end
if ~ischar(kind) || ~any(strcmp(kind, {'text', 'png', 'row'}))
  error('colourpf:write:kind', 'The kind of a result must be ''text'', ''png'' or ''row''');
end
part = sprintf('%s.%d.part', file, process_id());
failure = '';
try
  failure = write_part(part, kind, data);
catch err
  failure = err.message;
end
if isempty(failure)
  failure = rename_file(part, file);
end
if ~isempty(failure)
  if exist(part, 'file') == 2
    delete(part);
  end
  error('colourpf:write', 'Cannot write %s: %s', file, failure);
end
end

function failure = write_part(part, kind, data)
% '' when part holds data in full, else the reason it does not. Some
% writers only warn, or say nothing, when the disk is full, so each file
% is read back.
reset_errno();
switch kind
  case 'text'
    [fid, failure] = fopen(part, 'w');
    if fid < 0
      return;
    end
    % The reason is taken at once, before other calls set it anew; a
    % short write may show only when the buffer goes out at the close.
    written = fwrite(fid, data, 'char');
    reason = system_reason();
    closed = fclose(fid);
    if written == numel(data)
      reason = system_reason();
    end
    listing = dir(part);
    if written ~= numel(data) || closed ~= 0 || isempty(listing) || listing.bytes ~= numel(data)
      failure = reason;
      if isempty(failure)
        failure = 'the data did not reach the file whole';
      end
    end
  case 'png'
    failure = write_and_check(part, @() imwrite(data, part, 'png'), @() isequal(imread(part, 'png'), data));
  case 'row'
    failure = write_and_check(part, @() save_row(part, data), @() isequaln(getfield(load(part, '-mat'), 'row'), data));
end
end

function failure = write_and_check(part, write, whole)
% '' when write() made part and whole() finds it complete, else the
% system's reason (taken at once, before other calls set it anew), or
% the writer's message where the system gives none.
failure = openable(part);
if ~isempty(failure)
  return;
end
% The writer's own warnings are not shown: a failure is raised below.
warnings = warning('off', 'all');
try
  write();
  failure = system_reason();
  warning(warnings);
catch err
  warning(warnings);
  failure = system_reason();
  if isempty(failure)
    failure = first_line(err.message);
  end
end
try
  complete = whole();
catch
  complete = false;
end
if complete
  failure = '';
elseif isempty(failure)
  failure = 'the data did not reach the file whole';
end
end

function save_row(file, row)
save(file, 'row', '-mat');
end

function text = first_line(text)
text = strtrim(regexprep(text, '[\r\n].*', ''));
end

function failure = openable(part)
% '' when part can be made, else the system's reason.
[fid, failure] = fopen(part, 'w');
if fid >= 0
  fclose(fid);
end
end

function failure = rename_file(from, to)
if exist('OCTAVE_VERSION', 'builtin')
  [status, failure] = rename(from, to);
  if status == 0
    failure = '';
  end
else
  [ok, failure] = movefile(from, to, 'f');
  if ok
    failure = '';
  end
end
end

function reset_errno()
if exist('OCTAVE_VERSION', 'builtin')
  errno(0);
end
end

function reason = system_reason()
% The reason the last system call gave, in words, for the common ones
% that stop a write; '' for others.
reason = '';
if ~exist('OCTAVE_VERSION', 'builtin')
  return;
end
words = struct('ENOSPC', 'No space left on device', 'EDQUOT', 'Disk quota exceeded', ...
               'EFBIG', 'File too large', 'EIO', 'Input/output error', ...
               'EROFS', 'Read-only file system', 'EACCES', 'Permission denied');
code = errno();
names = fieldnames(words);
for k = 1:numel(names)
  if errno(names{k}) == code && code > 0
    reason = words.(names{k});
    return;
  end
end
end

function id = process_id()
if exist('OCTAVE_VERSION', 'builtin')
  id = getpid();
else
  id = feature('getpid');
end
end
