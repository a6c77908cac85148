function text = shellquote(text)
%SHELLQUOTE Text as one word of the shell: QUOTED = SHELLQUOTE(TEXT).
% text in single quotes for the shell, its own single quotes escaped.
%
% See also SYSTEM.
text = ['''' strrep(text, '''', '''\''''') ''''];
end
