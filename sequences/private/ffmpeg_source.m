function [source, first] = ffmpeg_source(files, first, framesize)
% The frames first, first + 1, ... of files decoded by ffmpeg processes
% (each decodes one frame at a time) that take the frames in turn (see
% FRAME_TURNS), up to four, each listed the frames it decodes on its
% standard input for ffmpeg's concat reader. A frame ffmpeg
% fails on ends its process (-xerror) rather than being skipped, so that no
% frame takes another's place; see LONE_FRAME for the frame it stopped at.
[lists, depth] = frame_turns(files, first, framesize, 4);
lists = cellfun(@concat_list, lists, 'UniformOutput', false);
source = pipesource(repmat({concat_command()}, 1, numel(lists)), lists, framesize, depth);
end
