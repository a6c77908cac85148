function stream = videostream(file, framesize, count, keep, started)
%VIDEOSTREAM Frames of a video file, read in order: STREAM = VIDEOSTREAM(FILE, [ROWS COLS], COUNT, KEEP).
% The frames of a video file in the order they are coded, each shown as
% its display matrix turns it: decoded in this process by VIDEOPIPE where
% that module is built (by ffmpeg through FRAMEPIPE where it does not
% decode them, a turned video), else by ffmpeg through FRAMEPIPE or POPEN
% (Octave) or by VIDEOREADER (MATLAB). Every coded frame is given once, whatever its time
% stamp, so that frame k is the k-th coded frame.
% Nothing is written to disk. stream.read(k) gives frame k as a
% rows x cols x 3 uint8 image (see FRAMESTREAM for the frames kept); when
% the video ends before frame k of the count frames its container lists,
% read fails with a message naming the frame. stream.prepare() starts the
% decoding before the first read; stream.close() ends it; reading again
% after it starts the video again.
% STREAM = VIDEOSTREAM(..., STARTED) takes over the frame source of
% VIDEOPIPE's decoding (see VIDEO_SOURCE), opened as the video was read,
% for the first start; a start again opens it anew.
%
% See also OPENSEQUENCE, NEWSEQUENCE.
if nargin < 5
  started = [];
end
here = ~isempty(started);
frame_bytes = 3 * prod(framesize);
stream = framestream(file, count, framesize, keep, @start, @ended);
close_stream = stream.close;
stream.close = @close_all;

  function [source, first] = start(~)
    % A video starts from its first frame.
    first = 1;
    source = started;
    started = [];
    if ~isempty(source)
      return;
    end
    if here
      source = video_source(file);
    elseif exist('framepipe', 'file') == 3
      P = max(1, min([3, floor(64e6 / frame_bytes), count]));
      depth = max(1, min(8, floor(64e6 / (P * frame_bytes))));
      source = video_decoders(file, P, framesize, depth);
    elseif exist('popen', 'builtin') || exist('popen', 'file')
      source = popen_source(strjoin(cellfun(@shellquote, {'ffmpeg', '-v', 'error', '-nostdin', '-i', fileurl(file), ...
                                                          '-map', '0:v:0', '-an', '-sn', '-dn', '-fps_mode', 'passthrough', ...
                                                          '-f', 'rawvideo', '-pix_fmt', 'rgb24', 'pipe:1'}, ...
                                            'UniformOutput', false), ' '));
    else
      source = videoreader_source();
    end
  end

  function close_all()
    if ~isempty(started)
      started.close();
    end
    started = [];
    close_stream();
  end

  function img = ended(k, ~)
    error('colourpf:frame', 'The video %s has no frame %d: it ended after %d of the %d frames its container lists', ...
          file, k, k - 1, count);
  end

  function source = popen_source(command)
    fid = popen(command, 'r');
    if fid < 0
      error('colourpf:frame', 'Cannot start ffmpeg on the video %s', file);
    end
    source.next = @next;
    source.message = @() '';
    source.close = @() pclose(fid);
    function img = next()
      img = [];
      [raw, got] = fread(fid, frame_bytes, '*uint8');
      if got == frame_bytes
        img = permute(reshape(raw, [3 framesize(2) framesize(1)]), [3 2 1]);
      end
    end
  end

  function source = videoreader_source()
    reader = VideoReader(file);
    source.next = @next;
    source.message = @() '';
    source.close = @() [];
    function img = next()
      img = [];
      if hasFrame(reader)
        img = readFrame(reader);
        if size(img, 3) == 1
          img = repmat(img, [1 1 3]);
        end
      end
    end
  end
end
