% framepipe in Octave: frames of a program's output, its refusals.

%!function argv = command(varargin)
%! argv = uint8([strjoin(varargin, char(0)), char(0)]);
%!endfunction

%!test
%! % Frames in turn, red first; the end; the program's last error line.
%! id = framepipe(command('sh', '-c', 'printf ''\001\002\003\004\005\006\007\010\011''; echo gone >&2'), ...
%!                uint8([]), [1 1], 2);
%! assert(framepipe(id), reshape(uint8([3 1 2]), 1, 1, 3));
%! assert(framepipe(id), reshape(uint8([6 4 5]), 1, 1, 3));
%! assert(framepipe(id), reshape(uint8([9 7 8]), 1, 1, 3));
%! [frame, message] = framepipe(id);
%! assert(size(frame), [0 0]);
%! assert(class(frame), 'uint8');
%! assert(char(message), 'gone');
%! framepipe('close', id);
%! % Closed, the id is refused.
%! fail('framepipe(id)', 'The pipe id must be that of an open pipe');

%!test
%! % Given several ids, the pipes take the frames in turn (the first of
%! % those that gave the fewest gives the next), up to the first that ends,
%! % with its message; ids of a closed pipe among them are refused.
%! one = framepipe(command('sh', '-c', 'printf ''\001\002\003\004\005\006''; echo one >&2'), ...
%!                 uint8([]), [1 1], 2);
%! two = framepipe(command('sh', '-c', 'printf ''\007\010\011''; echo two >&2'), uint8([]), [1 1], 2);
%! assert(framepipe([one two]), reshape(uint8([3 1 2]), 1, 1, 3));
%! assert(framepipe([one two]), reshape(uint8([9 7 8]), 1, 1, 3));
%! assert(framepipe([one two]), reshape(uint8([6 4 5]), 1, 1, 3));
%! for k = 1:2
%!   [frame, message] = framepipe([one two]);
%!   assert(size(frame), [0 0]);
%!   assert(char(message), 'two');
%! end
%! framepipe('close', two);
%! fail('framepipe([one two])', 'The pipe id must be that of an open pipe');
%! framepipe('close', one);

%!test
%! % The input reaches the program's standard input.
%! id = framepipe(command('cat'), uint8('abcdef'), [1 2], 1);
%! assert(framepipe(id), reshape(uint8('efabcd'), 1, 2, 3));
%! framepipe('close', id);

%!test
%! % Frames of several rows and columns; a frame handed out stays as it
%! % was while the later frames are read into the module's buffer. The
%! % buffer is of int8 for 18 bytes a frame, of doubles for 24.
%! for framesize = {[2 3], [2 4]}
%!   n = prod(framesize{1});
%!   id = framepipe(command('cat'), uint8(1:6 * n), framesize{1}, 1);
%!   first = framepipe(id);
%!   second = framepipe(id);
%!   plane = @(from) reshape(from + (0:n - 1), framesize{1});
%!   planes = @(from) cat(3, plane(from + 2 * n), plane(from), plane(from + n));
%!   assert(first, uint8(planes(1)));
%!   assert(second, uint8(planes(1 + 3 * n)));
%!   framepipe('close', id);
%! end

%!test
%! % Opened with the size [], the program runs at once and its frames come
%! % once the size is given; a frame asked for before it, or a second
%! % size, is refused.
%! id = framepipe(command('cat'), uint8(1:12), [], 1);
%! fail('framepipe(id)', 'frame size must be given');
%! fail('framepipe(id, [0 2], 3)', 'Second input must be \[rows cols\]');
%! fail('framepipe(id, [1 2], 0)', 'Third input must be a whole number from 1 to 1000');
%! framepipe(id, [1 2], 3);
%! assert(framepipe(id), reshape(uint8([5 6 1 2 3 4]), 1, 2, 3));
%! fail('framepipe(id, [1 2], 3)', 'frame size is given already');
%! assert(framepipe(id), reshape(uint8([11 12 7 8 9 10]), 1, 2, 3));
%! assert(size(framepipe(id)), [0 0]);
%! framepipe('close', id);

%!test
%! % Every refusal by its identifier and message.
%! cases = {{}, 'inputCount', 'Usage: id = framepipe'; ...
%!          {'ls', uint8([]), [1 1], 1}, 'command', 'First input must be a uint8 row'; ...
%!          {uint8('ls'), uint8([]), [1 1], 1}, 'command', 'First input must be a uint8 row'; ...
%!          {command('ls'), 'x', [1 1], 1}, 'input', 'Second input must be a uint8 array'; ...
%!          {command('ls'), uint8([]), [0 1], 1}, 'size', 'Third input must be \[rows cols\]'; ...
%!          {command('ls'), uint8([]), [1 1.5], 1}, 'size', 'Third input must be \[rows cols\]'; ...
%!          {command('ls'), uint8([]), [40000 40000], 1}, 'size', 'Third input must be \[rows cols\]'; ...
%!          {command('ls'), uint8([]), [1 1], 0}, 'depth', 'Fourth input must be a whole number from 1 to 1000'; ...
%!          {12345}, 'id', 'The pipe id must be that of an open pipe'; ...
%!          {[]}, 'id', 'The pipe id must be that of an open pipe'; ...
%!          {int32([1 2])}, 'id', 'The pipe id must be that of an open pipe'; ...
%!          {12345, [1 1], 1}, 'id', 'The pipe id must be that of an open pipe'; ...
%!          {command('ls'), uint8([]), zeros(1, 0, 'single'), 1}, 'size', 'Third input must be \[rows cols\]'; ...
%!          {'close', 0.5}, 'id', 'The pipe id must be that of an open pipe'; ...
%!          {uint8([]), [1 1], 1}, 'files', 'First input must be a uint8 row of file names'; ...
%!          {uint8('a.jpg'), [1 1], 1}, 'files', 'First input must be a uint8 row of file names'; ...
%!          {uint8(['a.jpg' 0]), [0 1], 1}, 'size', 'Second input must be \[rows cols\]'; ...
%!          {uint8(['a.jpg' 0]), [1 1], 1001}, 'depth', 'Third input must be a whole number from 1 to 1000'; ...
%!          {uint8('a.jpg')}, 'files', 'First input must be a uint8 row of file names'; ...
%!          {command('/nonexistent/program'), uint8([]), [1 1], 1}, 'start', ...
%!           'The program /nonexistent/program could not be started: No such file or directory'};
%! for k = 1:rows(cases)
%!   try
%!     framepipe(cases{k, 1}{:});
%!     error('accepted case %d', k);
%!   catch err
%!     assert(err.identifier, ['colourpf:framepipe:' cases{k, 2}]);
%!     assert(~isempty(regexp(err.message, cases{k, 3}, 'once')), err.message);
%!   end
%! end

%!test
%! % JPEG files decoded in this process: imread's frames, in order, ending
%! % at the first that cannot be decoded with libjpeg's reason; their sizes
%! % from their headers, [0; 0] for a file that is no JPEG, no regular
%! % file (a named pipe is never opened) or missing.
%! d = tempname(); mkdir(d);
%! names = {fullfile(d, 'a.jpg'), fullfile(d, 'b.jpg'), fullfile(d, 'c.jpg')};
%! imwrite(uint8(255 * rand(12, 20, 3)), names{1});
%! imwrite(uint8(255 * rand(12, 20)), names{2});
%! fid = fopen(names{3}, 'w'); fprintf(fid, 'no JPEG'); fclose(fid);
%! system(sprintf('mkfifo %s', fullfile(d, 'pipe.jpg')));
%! list = uint8(sprintf('%s\0', names{:}, fullfile(d, 'pipe.jpg'), fullfile(d, 'none.jpg')));
%! assert(framepipe(list), [12 12 0 0 0; 20 20 0 0 0]);
%! id = framepipe(uint8(sprintf('%s\0', names{[1 2 3 1]})), [12 20], 2);
%! assert(framepipe(id), imread(names{1}));
%! assert(framepipe(id), repmat(imread(names{2}), [1 1 3]));
%! [frame, message] = framepipe(id);
%! assert(size(frame), [0 0]);
%! assert(char(message), 'Not a JPEG file: starts with 0x6e 0x6f');
%! framepipe('close', id);
%! confirm_recursive_rmdir(false, 'local');
%! rmdir(d, 's');
