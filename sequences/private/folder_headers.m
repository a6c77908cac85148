function [framesize, stream] = folder_headers(folder, files)
% The frame size of the folder's files and the FRAMESTREAM of their frames.
% Every frame's size from its header, so that no frame of another size
% turns up mid-run. ffmpeg decodes the frames when it gives them as IMREAD
% does (JPEG, or PNG of 8-bit samples), all of one type, and the names fit
% its list; its processes start once the first header is read, so that
% their start (a few tenths of a second each) passes while the other
% headers are read.
kinds = cell(size(files));
stream = [];
for k = 1:numel(files)
  [this, kinds{k}] = imagesize(files{k});
  if isempty(this)
    close_stream(stream);
    error('colourpf:sequence', 'The frame %s cannot be read: its header gives no image size', files{k});
  end
  if k == 1
    framesize = this;
    if exist('framepipe', 'file') == 3 && ~isempty(kinds{1}) && ...
       isempty(regexp([files{:}], '[\x00-\x1f]', 'once'))
      stream = folder_stream(folder, files, framesize, @(k) ffmpeg_source(files, k, framesize));
      stream.prepare();
    end
  elseif any(this ~= framesize)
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
  stream = folder_stream(folder, files, framesize, @(k) imread_source(files, k, framesize));
end
end

function stream = folder_stream(folder, files, framesize, start)
% The frames of files in a FRAMESTREAM whose sources start(k) gives.
stream = framestream(folder, numel(files), framesize, sheetframes(numel(files)), start, ...
                     @(k, reason) lone_frame(files{k}, framesize));
end

function close_stream(stream)
if ~isempty(stream)
  stream.close();
end
end
