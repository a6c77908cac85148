function S = widesearch(S, T)
% The particles S just drawn, with those of T.wide placed afresh about
% the estimate T.state: its shape and velocity, the centre spread
% WideSpread times the target's mean half-side around it. The share of
% the set that searches wider than the motion noise lets it leave a local
% optimum next to the target (a neighbour's head, a patch of the same
% colour) and catch a target that moved more than the noise reaches.
n = numel(T.wide);
if n == 0
  return;
end
S(:, T.wide) = T.state * ones(1, n);
S(T.row.centre, T.wide) = S(T.row.centre, T.wide) + T.opt.WideSpread * T.unit * randn(2, n);
end
