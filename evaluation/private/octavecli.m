function command = octavecli()
% The octave-cli of the running Octave, or 'octave-cli' from the PATH when
% its bin folder has none.
command = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
if exist(command, 'file') ~= 2
  command = 'octave-cli';
end
end
