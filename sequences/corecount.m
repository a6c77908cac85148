function count = corecount()
%CORECOUNT The number of processor cores.
%   N = CORECOUNT() is the number of cores this process may use: NPROC in
%   Octave, feature('numcores') in MATLAB. It bounds the decoders that read
%   frames ahead and the workers a benchmark runs at once.
%
%   See also OPENSEQUENCE, RUNBENCHMARK.
if exist('nproc', 'builtin') || exist('nproc', 'file')
  count = nproc();
else
  count = feature('numcores');
end
end
