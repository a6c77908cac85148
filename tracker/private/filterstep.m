function [T, E, spread] = filterstep(T, img)
% One frame of tracker T's filter on the checked frame IMG (see
% TRACKSTEP): the particles move (while the target is missing,
% LOSTSEARCH first), are weighed on the frame's view, their weighted mean
% is the estimate E (see ESTIMATE) with the SPREAD of their centres, the
% tracker follows or searches (FOLLOWORSEARCH), and the next set is drawn.
[T.S, w, view] = weighparticles(img, lostsearch(T.S, T), T);
[T.state, Pcov] = swarmstat(T.S, w);
spread = sqrt(Pcov(1, 1) + Pcov(2, 2));
E = estimate(view, T.state, T.model, T);
T = followorsearch(T, E, view);
T.S = widesearch(T.S(:, lotdraw(w)), T);
T.f = view.f;
T.frame = T.frame + 1;
end
