function text = shellquote(text)
% text in single quotes for the shell, its own single quotes escaped.
text = ['''' strrep(text, '''', '''\''''') ''''];
end
