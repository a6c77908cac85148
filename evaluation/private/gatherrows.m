function rows = gatherrows(task)
% The score rows BENCHMARKSEQUENCE wrote for the targets the sequence of
% task has now, a row with a message for each missing.
[rows, found] = taskrows(task);
folder_out = fullfile(task{2}, task{3});
for t = find(~found)
  rows(t).message = sprintf('No score row %s.mat in %s: track it first (benchmarksequence)', ...
                            rows(t).sequence, folder_out);
end
end
