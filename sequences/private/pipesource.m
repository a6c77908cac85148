function source = pipesource(commands, inputs, framesize, depth, module)
% A frame source (see FRAMESTREAM) of programs run through FRAMEPIPE, each
% reading ahead depth frames: commands{j} is the j-th program and its
% arguments (a cell of text), inputs{j} the text it reads on its standard
% input. The frames are taken from the programs in turn, the first frame
% from the first program, the second from the second, and so on round.
% With commands 'jpeg' no program runs: inputs{j} is a cell of JPEG files
% that FRAMEPIPE's j-th thread decodes in turn. With commands a row of ids,
% the source takes over those open pipes of module (FRAMEPIPE or VIDEOPIPE,
% whose calls on ids are alike; inputs and depth are not used). The module
% itself takes the frames from the pipes in turn, given all their ids.
if nargin < 5
  module = @framepipe;
end
jpeg = ischar(commands);
if isnumeric(commands)
  ids = commands;
else
  ids = zeros(1, numel(inputs));
end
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
reason = '';
source.next = @next;
source.message = @() reason;
source.close = @close_all;

  function img = next()
    img = module(ids);
    if isempty(img)
      % The program's last message is asked for only at its end.
      [~, message] = module(ids);
      reason = toolmessage(native2unicode(message, 'UTF-8'));
    end
  end

  function close_all()
    for id = ids(ids > 0)
      module('close', id);
    end
    ids(:) = 0;
  end
end
