function [source, first] = imread_source(files, first, framesize)
% The frames first, first + 1, ... of files read by IMREAD, one at a time.
next = first;
source.next = @next_frame;
source.message = @() '';
source.close = @() [];
  function img = next_frame()
    img = readframe(files{next}, framesize);
    next = next + 1;
  end
end
