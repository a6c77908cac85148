function [value, args] = takeoption(args, name)
% The value of the parameter NAME (any case) among the name/value pairs
% ARGS, [] when it is not there, and ARGS without it: for a parameter that
% takes a list, which PARSEOPTIONS does not. The last of several counts.
value = [];
keep = true(size(args));
for k = 1:2:numel(args) - 1
  if ischar(args{k}) && strcmpi(args{k}, name)
    value = args{k + 1};
    keep(k:k + 1) = false;
  end
end
args = args(keep);
end
