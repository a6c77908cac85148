function line = first_line(text, fallback)
% The first line of a tool's message text, or fallback when it is empty.
line = strtrim(regexprep(text, '[\r\n].*', ''));
if isempty(line)
  line = fallback;
end
end
