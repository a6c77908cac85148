function line = progressline(row, show_set)
% The progress line of a finished score row; show_set adds its set. One
% line, whatever characters the name and the message hold: the log's
% lines count the sequences done.
name = sprintf('%-24s', printable(row.sequence));
if show_set
  name = sprintf('%-40s', sprintf('%s [%s]', printable(row.sequence), row.set));
end
if isempty(row.message)
  line = sprintf('%s %5d frames  precision %.3f  success %.3f  error %6.1f px  %5.0f frames/s', ...
                 name, row.frames, row.precision, row.success, row.centre_error, row.frames_per_second);
else
  line = sprintf('%s FAILED: %s', name, printable(regexprep(strtrim(row.message), '\s*[\r\n]+\s*', ' ')));
end
end

function text = printable(text)
% Control characters (a newline in a folder's name, say) shown as '?'.
text(text < 32 | text == 127) = '?';
end

