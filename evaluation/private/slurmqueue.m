function [listed, states, trouble] = slurmqueue(jobid)
% The array task numbers of the job that squeue still lists, their states,
% and squeue's message when it failed.
[status, output] = system(sprintf('squeue -h -r -j %s -o ''%%K %%T'' 2>&1', jobid));
listed = [];
states = {};
trouble = '';
if status ~= 0
  % A job that ended long ago is forgotten: none of it is listed.
  if isempty(strfind(output, 'Invalid job id'))
    trouble = strtrim(output);
  end
  return;
end
found = regexp(output, '^(\d+) (\S+)$', 'tokens', 'lineanchors');
listed = cellfun(@(t) str2double(t{1}), found);
states = cellfun(@(t) t{2}, found, 'UniformOutput', false);
end
