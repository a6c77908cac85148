function source = pipesource(commands, inputs, framesize, depth)
% A frame source (see FRAMESTREAM) of programs run through FRAMEPIPE, each
% reading ahead depth frames: commands{j} is the j-th program and its
% arguments (a cell of text), inputs{j} the text it reads on its standard
% input. The frames are taken from the programs in turn, the first frame
% from the first program, the second from the second, and so on round.
% With framesize [] the programs start before the frame size is known:
% source.size(framesize, depth) gives it, before the first frame is taken.
% With commands 'jpeg' no program runs: inputs{j} is a cell of JPEG files
% that FRAMEPIPE's j-th thread decodes in turn (framesize must be given).
jpeg = ischar(commands);
ids = zeros(1, numel(inputs));
for j = 1:numel(inputs)
  try
    if jpeg
      ids(j) = framepipe(nul_ended(inputs{j}), framesize, depth);
    else
      ids(j) = framepipe(nul_ended(commands{j}), unicode2native(inputs{j}, 'UTF-8'), framesize, depth);
    end
  catch err
    close_all();
    error('colourpf:frame', '%s', err.message);
  end
end
turn = 1;
reason = '';
source.next = @next;
source.message = @() reason;
source.close = @close_all;
source.size = @give_size;

  function give_size(framesize, depth)
    for id = ids
      framepipe(id, framesize, depth);
    end
  end

  function img = next()
    img = framepipe(ids(turn));
    if isempty(img)
      % The program's last message is asked for only at its end.
      [~, message] = framepipe(ids(turn));
      reason = toolmessage(native2unicode(message, 'UTF-8'));
    end
    turn = mod(turn, numel(ids)) + 1;
  end

  function close_all()
    for id = ids(ids > 0)
      framepipe('close', id);
    end
    ids(:) = 0;
  end
end
