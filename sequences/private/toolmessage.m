function text = toolmessage(text)
% A line of ffmpeg's or ffprobe's messages without the "[mov,mp4,... @
% 0x55d0c0a0] " that names the part of ffmpeg speaking, and without
% surrounding space.
text = strtrim(regexprep(text, '^\s*(\[[^\]]* @ 0x[0-9a-fA-F]+\]\s*)+', ''));
end
