function filter = planes_filter()
% ffmpeg's filters that make a frame into FRAMEPIPE's planes: green, blue
% and red, each in column order (the planes of the transposed frame).
% swscale's conversion into planes is also the exact one; its own into
% rgb24 rounds coarsely (a few levels, up to about 20).
filter = 'format=gbrp,transpose=0';
end
