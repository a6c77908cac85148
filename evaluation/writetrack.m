function writetrack(file, track)
%WRITETRACK Write a track in the benchmarks' result format.
%   WRITETRACK(FILE, TRACK) writes the K x 4 boxes of TRACK to FILE, one
%   line x,y,w,h per frame (1-based, top-left corner), which READTRUTH and
%   the benchmarks' tools read.
%
%   See also COLOURTRACK, READTRUTH.

fid = fopen(file, 'w');
if fid < 0
  error('colourpf:output', 'Cannot write the track to %s', file);
end
fprintf(fid, '%.2f,%.2f,%.2f,%.2f\n', double(track)');
fclose(fid);
end
