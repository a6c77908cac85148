function tasks = plantasks(folders, outdir, sets, common, tracked)
% RUNBENCHMARK's tasks, one per set and sequence folder in that order:
% {folder, outdir, setname, common parameters..., the set's parameters...}.
% Unless the run only gathers what was tracked, every set's parameters are
% checked first, before any work.
tasks = {};
for s = 1:size(sets, 1)
  if ~tracked
    [~, options] = timelimit([common, sets{s, 2}]);
    trackoptions(options);  % every set's parameters checked before any work
  end
  for q = 1:numel(folders)
    tasks{end + 1} = [{folders{q}, outdir, sets{s, 1}}, common, sets{s, 2}];
  end
end
end
