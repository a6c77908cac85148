function url = fileurl(file)
% The file name as ffmpeg's file: URL, so that no name is taken as an
% option (-h.mp4) or as another protocol (pipe:0.mp4).
url = ['file:' file];
end
