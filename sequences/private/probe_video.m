function [framesize, count] = probe_video(file)
% The size (as shown: turned by the display matrix) and the count of
% coded frames of the first video stream, from ffprobe (which must be
% installed).
entries = probe(file, 'stream=width,height,nb_frames:stream_side_data=rotation', '');
if ~all(isfield(entries, {'width', 'height'}))
  error('colourpf:sequence', 'Cannot read the video %s: ffprobe gives no frame size', file);
end
if ~isfield(entries, 'nb_frames')
  % The container lists no count (Matroska, WebM): count the packets.
  counted = probe(file, 'stream=nb_read_packets', '-count_packets ');
  if isfield(counted, 'nb_read_packets')
    entries.nb_frames = counted.nb_read_packets;
  end
end
if ~isfield(entries, 'nb_frames') || entries.nb_frames < 1 || entries.width < 1 || entries.height < 1
  error('colourpf:sequence', 'The video %s holds no frames', file);
end
framesize = [entries.height entries.width];
if isfield(entries, 'rotation') && mod(entries.rotation, 180) == 90
  framesize = framesize([2 1]);
end
count = entries.nb_frames;
end

function entries = probe(file, names, extra)
% The entries names (ffprobe's -show_entries) of the first video stream
% as numeric fields of a struct; those ffprobe does not know are left out.
[status, out] = system(sprintf(['ffprobe -v error -select_streams v:0 %s' ...
  '-show_entries %s -of default=noprint_wrappers=1 %s 2>&1 </dev/null'], extra, names, ...
  shellquote(fileurl(file))));
if status ~= 0
  error('colourpf:sequence', 'Cannot read the video %s: %s', file, ...
        first_line(toolmessage(strrep(out, fileurl(file), file)), 'ffprobe gave no reason'));
end
if isempty(strtrim(out))
  error('colourpf:sequence', 'The file %s has no video stream', file);
end
entries = struct();
pairs = regexp(out, '(\w+)=(-?\d+)', 'tokens');
for k = 1:numel(pairs)
  entries.(pairs{k}{1}) = str2double(pairs{k}{2});
end
end
