% videopipe in Octave: a video's frames decoded in this process, its
% refusals.

%!function file = encoded(folder, name, options)
%! % Nine 46 x 62 frames of ffmpeg's test picture, encoded with options.
%! file = fullfile(folder, name);
%! assert(system(sprintf(['ffmpeg -v error -nostdin -y -f lavfi -i testsrc2=size=96x72:rate=10 ' ...
%!                        '-frames:v 9 -vf scale=62:46 %s %s'], options, file)), 0);
%!endfunction

%!function frames = ffmpeg_frames(file, framesize)
%! % The frames of ffmpeg's own program, as the read-ahead reader took them.
%! argv = {'ffmpeg', '-v', 'error', '-nostdin', '-i', ['file:' file], '-map', '0:v:0', ...
%!         '-vf', 'format=gbrp,transpose=0', '-fps_mode', 'passthrough', '-f', 'rawvideo', 'pipe:1'};
%! id = framepipe(uint8([strjoin(argv, char(0)) char(0)]), uint8([]), framesize, 4);
%! frames = {};
%! while true
%!   frame = framepipe(id);
%!   if isempty(frame), break; end
%!   frames{end + 1} = frame;
%! end
%! framepipe('close', id);
%!endfunction

%!test
%! % The frames of H.264 (4:2:0) and MJPEG (full range) videos are
%! % ffmpeg's bit for bit, taken from the pipes in turn (one a core, at
%! % most two), by the pipe's id or by all the ids;
%! % the frames end with an empty message, and no process is started.
%! d = tempname(); mkdir(d);
%! [~, before] = system(sprintf('pgrep -c -P %d', getpid()));
%! for video = {encoded(d, 'clip.mp4', '-c:v libx264 -pix_fmt yuv420p'), ...
%!              encoded(d, 'clip.avi', '-c:v mjpeg')}
%!   [ids, facts, reason] = videopipe(uint8([video{1} 0]));
%!   P = min(2, nproc());
%!   assert(numel(ids), P);
%!   assert(facts, [46 62 9 0 0]);
%!   assert(class(reason), 'uint8');
%!   assert(isempty(reason));
%!   [~, during] = system(sprintf('pgrep -c -P %d', getpid()));
%!   assert(during, before);
%!   expected = ffmpeg_frames(video{1}, [46 62]);
%!   assert(numel(expected), 9);
%!   for k = 1:4
%!     assert(videopipe(ids(mod(k - 1, P) + 1)), expected{k});
%!   end
%!   for k = 5:9
%!     assert(videopipe(ids), expected{k});
%!   end
%!   [frame, message] = videopipe(ids);
%!   assert(size(frame), [0 0]);
%!   assert(class(frame), 'uint8');
%!   assert(isempty(message));
%!   for id = ids
%!     videopipe('close', id);
%!   end
%! end
%! confirm_recursive_rmdir(false, 'local');
%! rmdir(d, 's');

%!test
%! % A file that is no video, one without a video stream, a turned video
%! % (left to ffmpeg: no pipe), a video of one frame (one pipe) and one of
%! % two (no more pipes than frames).
%! d = tempname(); mkdir(d);
%! text = fullfile(d, 'text.mp4');
%! fid = fopen(text, 'w'); fprintf(fid, 'not a video'); fclose(fid);
%! [ids, facts, reason] = videopipe(uint8([text 0]));
%! assert(isempty(ids));
%! assert(facts(5), 1);
%! assert(char(reason), 'moov atom not found');
%! sound = fullfile(d, 'sound.wav');
%! assert(system(sprintf('ffmpeg -v error -nostdin -f lavfi -i sine -t 0.2 -y %s', sound)), 0);
%! [ids, facts] = videopipe(uint8([sound 0]));
%! assert(isempty(ids));
%! assert(facts(5), 2);
%! clip = encoded(d, 'clip.mov', '-c:v png');
%! turned = fullfile(d, 'turned.mov');
%! assert(system(sprintf('ffmpeg -v error -nostdin -i %s -c copy -metadata:s:v:0 rotate=90 -y %s', clip, turned)), 0);
%! [ids, facts] = videopipe(uint8([turned 0]));
%! assert(isempty(ids));
%! assert(facts, [62 46 9 1 0]);
%! one = fullfile(d, 'one.mov');
%! assert(system(sprintf('ffmpeg -v error -nostdin -i %s -frames:v 1 -c copy -y %s', clip, one)), 0);
%! [ids, facts] = videopipe(uint8([one 0]));
%! assert(numel(ids), 1);
%! assert(facts(3), 1);
%! assert(videopipe(ids), ffmpeg_frames(one, [46 62]){1});
%! assert(size(videopipe(ids)), [0 0]);
%! videopipe('close', ids);
%! two = fullfile(d, 'two.mov');
%! assert(system(sprintf('ffmpeg -v error -nostdin -i %s -frames:v 2 -c copy -y %s', clip, two)), 0);
%! ids = videopipe(uint8([two 0]));
%! assert(numel(ids), min(2, nproc()));
%! expected = ffmpeg_frames(two, [46 62]);
%! assert({videopipe(ids(1)), videopipe(ids(end))}, expected(1:2));
%! for id = ids
%!   videopipe('close', id);
%! end
%! confirm_recursive_rmdir(false, 'local');
%! rmdir(d, 's');

%!test
%! % Every refusal by its identifier and message.
%! cases = {{}, 'inputCount', 'Usage: \[ids, facts, reason\] = videopipe'; ...
%!          {1, 2, 3}, 'inputCount', 'Usage: \[ids, facts, reason\] = videopipe'; ...
%!          {uint8('clip.mp4')}, 'name', 'First input must be a uint8 row of the video''s name'; ...
%!          {uint8(['a.mp4' 0 'b.mp4' 0])}, 'name', 'First input must be a uint8 row of the video''s name'; ...
%!          {12345}, 'id', 'The pipe id must be that of an open pipe'; ...
%!          {'close', 0.5}, 'id', 'The pipe id must be that of an open pipe'};
%! for k = 1:rows(cases)
%!   try
%!     videopipe(cases{k, 1}{:});
%!     error('accepted case %d', k);
%!   catch err
%!     assert(err.identifier, ['colourpf:videopipe:' cases{k, 2}]);
%!     assert(~isempty(regexp(err.message, cases{k, 3}, 'once')), err.message);
%!   end
%! end
