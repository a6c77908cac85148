function stream = videostream(file, framesize, count, keep)
%VIDEOSTREAM Frames of a video file, read in order: STREAM = VIDEOSTREAM(FILE, [ROWS COLS], COUNT, KEEP).
% The frames of a video file, decoded in order as they are read: by
% ffmpeg through a pipe (Octave) or by VIDEOREADER (MATLAB). Nothing is
% written to disk and at most the last frame read and the frames listed
% in keep are held, as bytes. stream.read(k) gives frame k as a
% rows x cols x 3 uint8 image: the frame read last or a kept one at once,
% a later one by reading on, an earlier one by starting the video again.
% When the video ends before frame k of the count frames its container
% lists, read fails with a message naming the frame. stream.close() ends
% the pipe; reading again after it starts the video again.
%
% See also OPENSEQUENCE, NEWSEQUENCE.
frame_bytes = 3 * prod(framesize);
use_pipe = exist('popen', 'builtin') || exist('popen', 'file');
source = [];     % the pipe's file id or the VideoReader; [] when closed
next = 1;        % the number of the frame the source gives next
last = [];       % the frame read last, and its number
last_k = 0;
keep = unique(keep(:)');
kept = cell(size(keep));
stream.read = @read;
stream.close = @close_source;

  function img = read(k)
    if k == last_k
      img = last;
      return;
    end
    slot = find(keep == k, 1);
    if ~isempty(slot) && ~isempty(kept{slot})
      img = kept{slot};
      return;
    end
    if k < 1 || k > count || k ~= round(k)
      error('colourpf:frame', 'The video %s has no frame %g: its frames are 1 to %d', file, k, count);
    end
    if isempty(source) || k < next
      open_source();
    end
    while next <= k
      img = next_frame();
      if isempty(img)
        close_source();
        error('colourpf:frame', 'The video %s has no frame %d: it ended after %d of the %d frames its container lists', ...
              file, next, next - 1, count);
      end
      slot = find(keep == next, 1);
      if ~isempty(slot)
        kept{slot} = img;
      end
      next = next + 1;
    end
    last = img;
    last_k = k;
  end

  function open_source()
    close_source();
    if use_pipe
      % Frames as ffprobe sizes them: the first video stream, unrotated.
      command = sprintf(['ffmpeg -v quiet -nostdin -noautorotate -i %s -map 0:v:0 -an ' ...
                         '-f rawvideo -pix_fmt rgb24 -'], shellquote(file));
      source = popen(command, 'r');
      if source < 0
        source = [];
        error('colourpf:frame', 'Cannot start ffmpeg on the video %s', file);
      end
    else
      source = VideoReader(file);
    end
    next = 1;
  end

  function img = next_frame()
    % The next frame (uint8), or [] when the video has ended.
    img = [];
    if use_pipe
      [raw, got] = fread(source, frame_bytes, '*uint8');
      if got == frame_bytes
        img = permute(reshape(raw, [3 framesize(2) framesize(1)]), [3 2 1]);
      end
    elseif hasFrame(source)
      img = readFrame(source);
      if size(img, 3) == 1
        img = repmat(img, [1 1 3]);
      end
    end
  end

  function close_source()
    if use_pipe && ~isempty(source)
      pclose(source);
    end
    source = [];
  end
end
