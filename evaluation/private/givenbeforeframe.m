function given = givenbeforeframe(options)
% The last 'BeforeFrame' among the name/value pairs options (see
% COLOURTRACK), or [] when there is none, so that a check of the runner's
% own can call the caller's after it.
given = [];
last = find(strcmpi(options(1:2:end - 1), 'BeforeFrame'), 1, 'last');
if ~isempty(last)
  given = options{2 * last};
end
end
