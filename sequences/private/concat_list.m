function list = concat_list(files)
% The lines of ffmpeg's concat list naming files (whose quotes are the
% shell's): each line is "file " and SHELLQUOTE of the file's absolute
% name as a file: URL (see FILEURL), all made at once. The URL's prefix
% holds no quote, so that the quoting of the names alone is needed.
relative = cellfun('isempty', regexp(files, '^([/\\]|[A-Za-z]:)', 'once'));
if any(relative)
  files(relative) = fullfile(pwd(), files(relative));
end
quoted = strrep(files, '''', '''\''''');
lines = [repmat({fileurl('')}, 1, numel(files)); quoted(:)'];
list = sprintf('file ''%s%s''\n', lines{:});
end
