function checkmodules(caller)
% Refuses, naming them, the modules the tracker needs that are not on the
% path (built ones only: exist gives 3 for a MEX file).
missing = {'tintoval', 'swarmstat', 'lotdraw', 'lotstate', 'blockmean', 'regionmeans', 'swarmweigh', 'targetlook', 'modelblend'};
missing = missing(cellfun(@(m) exist(m, 'file') ~= 3, missing));
if ~isempty(missing)
  error('colourpf:track', ['%s needs the modules %s on the path: ' ...
        'build them (make) and add their folder (addpath(''build/mex''))'], caller, strjoin(missing, ', '));
end
end
