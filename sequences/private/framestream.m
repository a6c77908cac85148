function stream = framestream(name, count, framesize, keep, start, ended)
% The frames 1 to count of the sequence name, each rows x cols x 3, read in order
% from a source that reads ahead. start(k) opens a source at frame k (or
% at an earlier frame it must start from) and returns it with the number
% of the frame it gives first: source.next() gives the next frame, or []
% once it has ended; source.close() releases it. ended(k, reason) is
% called when the source ends before frame k (reason: the source's last
% message, '' when none): it gives frame k read another way (the source is
% then started again after it) or fails with a message naming the frame.
%
% stream.read(k) gives frame k: the frame read last or a kept one at once,
% a later one by reading on, an earlier one by starting again. Of the
% frames gone by, only the last one and those listed in keep are held, and
% of those only as many as fit in a few frames' worth of memory for large
% frames. stream.prepare() starts the source at frame 1 ahead of the first
% read, so that it decodes while the caller does other work.
% stream.close() releases the source; a read after it starts again.
keep = unique(keep(:)');
frame_bytes = 3 * prod(framesize);
keep = keep(1:min(end, max(0, floor(kept_bytes() / frame_bytes))));
keep = keep(keep >= 1 & keep <= count);
kept = cell(size(keep));
slot_of = zeros(1, count);  % the slot in kept of each frame kept, else 0
slot_of(keep) = 1:numel(keep);
source = [];
live = false;    % whether source is open (a flag: isempty, a call, costs more)
next_frame = []; % source.next, held apart
next = 1;        % the number of the frame the source gives next
last = [];       % the frame read last, and its number
last_k = 0;
stream.read = @read;
stream.prepare = @prepare;
stream.close = @close_source;

  function prepare()
    if ~live
      start_at(1);
    end
  end

  function img = read(k)
    if k == next && live && k <= count
      % The next frame in order, the tracker's read: as few steps as may be.
      img = next_frame();
      if ~isempty(img)
        if slot_of(k)
          kept{slot_of(k)} = img;
        end
        next = k + 1;
        last = img;
        last_k = k;
        return;
      end
      reason = source.message();
      close_source();
      img = ended(k, reason);
      keep_frame(k, img);
      next = k + 1;
      if next <= count
        start_at(next);
      end
      last = img;
      last_k = k;
      return;
    end
    if k == last_k
      img = last;
      return;
    end
    if k >= 1 && k <= count && k == round(k) && slot_of(k) && ~isempty(kept{slot_of(k)})
      img = kept{slot_of(k)};
      return;
    end
    if k < 1 || k > count || k ~= round(k)
      error('colourpf:frame', 'The sequence %s has no frame %g: its frames are 1 to %d', name, k, count);
    end
    if ~live || k < next
      close_source();
      start_at(k);
    end
    while next <= k
      img = source.next();
      if isempty(img)
        reason = source.message();
        close_source();
        img = ended(next, reason);
      end
      keep_frame(next, img);
      next = next + 1;
      if ~live && next <= count && next <= k
        start_at(next);
      end
    end
    last = img;
    last_k = k;
  end

  function keep_frame(k, img)
    if slot_of(k)
      kept{slot_of(k)} = img;
    end
  end

  function start_at(k)
    [source, next] = start(k);
    next_frame = source.next;
    live = true;
  end

  function close_source()
    if live
      source.close();
    end
    source = [];
    next_frame = [];
    live = false;
  end
end

function bytes = kept_bytes()
% The memory the kept frames may take: a dozen 1920 x 1080 frames; larger
% frames are read again when wanted.
bytes = 12 * 3 * 1920 * 1080;
end
