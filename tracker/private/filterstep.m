function [T, record] = filterstep(T, img)
% One frame of tracker T's filter on the checked frame IMG (see
% TRACKSTEP), and the frame's RECORD (STEPRECORD's row):
% - the particles move (while the target is missing, LOSTSEARCH first)
%   and are weighed on the frame's view (WEIGHPARTICLES);
% - their weighted mean is the estimate, the spread that of their centres
%   (SWARMSTAT), looked at on the view in one TARGETLOOK call: its
%   ellipse's histogram, its box, contrast and the likelihood inside, the
%   histogram of its ring (what ESTIMATE gives on the first frame), and
%   its match rho with the model;
% - the tracker follows the target or searches for it (see below);
% - the next set is drawn (LOTDRAW) and the wide particles placed afresh
%   about the estimate.
% All of it in one function, on local values: at some hundreds of frames
% a second a call or a struct's field costs a visible share of the step.
%
% Follow or search. The target counts as found while the mean target
% likelihood inside the estimate keeps AdaptAbove of its usual level and,
% with FoundContrast, the estimate stands out from its ring: its contrast
% keeps FoundContrast of the first frame's (a look-alike larger than the
% target has the target's likelihood inside, but as much in its ring).
% Only then do the model and the size follow it, and its speed is kept
% for the search: the model's histograms move at the rate Adapt towards
% those of the estimate's ellipse and ring and are weighed against the
% background (MODELBLEND, to the bit what COLOURMODEL gives), and with
% Lookalikes the look-alikes' colours follow faster than the target's
% (they come and go with the scene). Otherwise the particles keep the
% last size found and their velocity, and search wider with each frame
% lost (see WEIGHPARTICLES); T.missing counts the frames lost in a row
% with nothing standing out at the estimate (every frame lost without
% FoundContrast), over which LOSTSEARCH reaches further.
%
% The wide particles (T.wide) take the estimate's shape and velocity,
% their centres spread WideSpread times the target's mean half-side
% around it: the share of the set that searches wider than the motion
% noise lets it leave a local optimum next to the target (a neighbour's
% head, a patch of the same colour) and catch a target that moved more
% than the noise reaches.
[T.S, w, view] = weighparticles(img, lostsearch(T.S, T), T);
[state, Pcov] = swarmstat(T.S, w);
T.state = state;
row = T.row;
opt = T.opt;
model = T.model;
% The estimate on the view's grid, as TOVIEW puts it.
f = view.f;
centre = (state(row.centre) + (f - 1) / 2) / f - view.offset;
shape = [state(row.axes) / f; state(row.angle)];
[histogram, reach, contrast, inside, fill, ~, ring] = targetlook(view.image, model.share, centre, shape, T.look{:}, f);
% The Bhattacharyya coefficient of the histogram with the weighted
% model, each colour weighted by the model's weights and normalised:
% sum over colours of sqrt(q'(u) v(u) H(u)) / sqrt(sum of v H).
rho = (model.root' * sqrt(histogram)) ./ sqrt(max(model.weights' * histogram, realmin));
% The reported box moves SupportShare of the way to the box of the map's
% support (see SUPPORTBOX); the particles keep their own.
shift = [0; 0];
if opt.SupportShare > 0
  [moved, support] = supportbox(view, [0; model.share(:)], centre, reach, fill, opt.Surround, opt.Bins);
  if ~isempty(moved)
    shift = opt.SupportShare * moved;
    reach = (1 - opt.SupportShare) * reach + opt.SupportShare * support;
  end
end
stands_out = opt.FoundContrast > 0 && contrast >= opt.FoundContrast * T.contrast;
found = inside >= opt.AdaptAbove * T.usual && (stands_out || opt.FoundContrast == 0);
if found
  T.lost = 0;
  T.missing = 0;
  T.speed = norm(state(row.velocity));
  T.found = state(row.shape);
  T.unit = sum(T.found(1:2)) / 2;
  if opt.Lookalikes > 0
    model.lookalike = 0.8 * model.lookalike + 0.2 * opt.Lookalikes * ...
                      lookalikes(view, [0; model.share(:)], centre, reach, state(row.axes), opt.Surround, opt.Bins);
  end
  [model.target, model.surround, model.weights, model.root, model.share] = modelblend(model.target, model.surround, ...
    histogram, ring, T.blend{:}, model.lookalike);
  T.model = model;
else
  T.lost = T.lost + 1;
  T.missing = (T.missing + 1) * ~stands_out;
  T.S(row.shape, :) = T.found * ones(1, size(T.S, 2));
end
S = T.S(:, lotdraw(w));
wide = T.wide;
if ~isempty(wide)
  n = numel(wide);
  S(:, wide) = state * ones(1, n);
  S(row.centre, wide) = S(row.centre, wide) + opt.WideSpread * T.unit * randn(2, n);
end
T.S = S;
T.frame = T.frame + 1;
% The frame's row as STEPRECORD lays it out.
record = [state', rho, contrast, sqrt(Pcov(1, 1) + Pcov(2, 2)), f, inside, found, shift', reach'];
end
