function S = lostsearch(S, T)
% The particles S of tracker T before they move (WEIGHPARTICLES), while
% the target is missing: lost for T.missing frames in a row with nothing
% standing out at the estimate (see FILTERSTEP); otherwise S as it
% is. The target's speed when last found, T.speed, tells how far it may
% have gone and which way it may now be going:
% - every 1/LostTurn-th particle draws its velocity afresh about zero,
%   with the deviation T.speed along each axis, so that the search also
%   predicts a stop, a slowing, a reversal or a turn (at the old velocity
%   alone it runs away from a target that turned where its evidence was
%   weak);
% - the centres spread, besides the motion noise, by LostReach times the
%   last speed times the frames missing (up to a quarter of the frame's
%   larger side), so that the search reaches as far as the target can
%   have gone.
% Both draw only while the target is missing and only when set, so that
% a run where it never is draws as one without them.
if T.missing == 0 || T.speed == 0
  return;
end
N = size(S, 2);
if T.opt.LostTurn > 0
  turn = unique(round(1:1 / T.opt.LostTurn:N));
  S(T.row.velocity, turn) = T.speed * randn(2, numel(turn));
end
if T.opt.LostReach > 0
  reach = min(T.opt.LostReach * T.speed * T.missing, max(T.framesize) / 4);
  S(T.row.centre, :) = S(T.row.centre, :) + reach * randn(2, N);
end
end
