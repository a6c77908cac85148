function [kept, rows] = startrun(tasks, outdir, log)
% What RUNBENCHMARK keeps of an earlier run into outdir (see RESUMEPLAN):
% kept(k) tells whether task k is kept, rows{k} then holds its rows. Says
% how many it kept, and starts the progress file log empty.
[kept, rows] = resumeplan(tasks);
if any(kept)
  fprintf('Kept the results of %d of %d sequence runs from an earlier run into %s; %d to track\n', ...
          sum(kept), numel(tasks), outdir, sum(~kept));
end
[fid, reason] = fopen(log, 'w');
if fid < 0
  error('colourpf:write', 'Cannot write %s: %s', log, reason);
end
fclose(fid);
end
