function list = concat_list(files)
% The lines of ffmpeg's concat list naming files (whose quotes are the
% shell's).
quoted = cellfun(@(f) ['file ' shellquote(fileurl(absolute(f)))], files, 'UniformOutput', false);
list = sprintf('%s\n', quoted{:});
end

function file = absolute(file)
if isempty(regexp(file, '^([/\\]|[A-Za-z]:)', 'once'))
  file = fullfile(pwd(), file);
end
end
