function [framesize, stream] = folder_headers(folder, files)
% The frame size of the folder's files and the FRAMESTREAM of their frames.
% Every frame's size from its header, so that no frame of another size
% turns up mid-run. Frames all of one type are read ahead: JPEG frames
% decoded in this process (JPEG_SOURCE, IMREAD's bytes), PNG frames of
% 8-bit samples by ffmpeg where the names fit its list (its processes
% start once the first header is read, so that their start, a few tenths
% of a second each, passes while the other headers are read). JPEG
% headers are read through FRAMEPIPE, all at once, where it is built.
kinds = cell(size(files));
known = zeros(2, numel(files));
stream = [];
[framesize, kinds{1}] = header(files, 1, known, stream);
stream = early_stream(folder, files, framesize, kinds{1});
if strcmp(kinds{1}, 'jpeg') && exist('framepipe', 'file') == 3
  % The JPEG headers read by libjpeg, all at once; a frame whose
  % header it cannot read is read here, which names its fault.
  known = framepipe(nul_ended(files));
end
% The frames libjpeg found of the first frame's size need no other look.
fits = known(1, :) == framesize(1) & known(2, :) == framesize(2);
kinds(fits) = {'jpeg'};
for k = find(~fits(2:end)) + 1
  [this, kinds{k}] = header(files, k, known, stream);
  if any(this ~= framesize)
    close_stream(stream);
    error('colourpf:sequence', 'The frame %s is %d x %d, unlike the first frame (%d x %d)', ...
          files{k}, this(2), this(1), framesize(2), framesize(1));
  end
end
if ~all(strcmp(kinds, kinds{1}))
  close_stream(stream);
  stream = [];
end
if isempty(stream)
  stream = folder_stream(folder, files, framesize, @(k) imread_source(files, k, framesize), ...
                         @(k, reason) lone_frame(files{k}, framesize));
end
end

function [framesize, kind] = header(files, k, known, stream)
% The size and kind of frame k (see IMAGESIZE), from known(:, k) where
% libjpeg read it; a frame whose header gives no size closes the stream
% and is refused.
if known(1, k) > 0
  framesize = known(:, k)';
  kind = 'jpeg';
else
  [framesize, kind] = imagesize(files{k});
end
if isempty(framesize)
  close_stream(stream);
  error('colourpf:sequence', 'The frame %s cannot be read: its header gives no image size', files{k});
end
end

function stream = early_stream(folder, files, framesize, kind)
% The stream that reads ahead from the start the frames of files if all
% are of the first one's kind, started now; [] where IMREAD reads them.
stream = [];
if exist('framepipe', 'file') ~= 3
  return;
end
if strcmp(kind, 'jpeg')
  stream = folder_stream(folder, files, framesize, @(k) jpeg_source(files, k, framesize), ...
                         @(k, reason) readframe(files{k}, framesize));
elseif strcmp(kind, 'png') && isempty(regexp([files{:}], '[\x00-\x1f]', 'once'))
  stream = folder_stream(folder, files, framesize, @(k) ffmpeg_source(files, k, framesize), ...
                         @(k, reason) lone_frame(files{k}, framesize));
end
if ~isempty(stream)
  stream.prepare();
end
end

function stream = folder_stream(folder, files, framesize, start, ended)
% The frames of files in a FRAMESTREAM whose sources start(k) gives, and
% ended(k, reason) the frame a source stopped at.
stream = framestream(folder, numel(files), framesize, sheetframes(numel(files)), start, ended);
end

function close_stream(stream)
if ~isempty(stream)
  stream.close();
end
end
