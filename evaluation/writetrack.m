function writetrack(file, track)
%WRITETRACK Write a track in the benchmarks' result format.
%   WRITETRACK(FILE, TRACK) writes the K x 4 boxes of TRACK to FILE, one
%   line x,y,w,h per frame (1-based, top-left corner), which READTRUTH and
%   the benchmarks' tools read. The file is written whole or not at all
%   (through a temporary name beside it); a failure raises colourpf:write
%   'Cannot write FILE: REASON'.
%
%   See also COLOURTRACK, READTRUTH.

writeresult(file, 'text', sprintf('%.2f,%.2f,%.2f,%.2f\n', double(track)'));
end
