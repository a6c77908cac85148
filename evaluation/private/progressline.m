function line = progressline(row, show_set)
% The progress line of a finished score row; show_set adds its set.
name = sprintf('%-24s', row.sequence);
if show_set
  name = sprintf('%-40s', sprintf('%s [%s]', row.sequence, row.set));
end
if isempty(row.message)
  line = sprintf('%s %5d frames  precision %.3f  success %.3f  error %6.1f px  %5.0f frames/s', ...
                 name, row.frames, row.precision, row.success, row.centre_error, row.frames_per_second);
else
  line = sprintf('%s FAILED: %s', name, row.message);
end
end

