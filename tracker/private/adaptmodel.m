function model = adaptmodel(model, E, view, T)
% The colour model of tracker T after a frame in which the target was
% found at the estimate E (see ESTIMATE) on VIEW: the histograms of MODEL
% move at the rate Adapt towards those of the estimate's ellipse and of
% the ring around its rectangle's upright box (E.ring, see ESTIMATE), and
% are weighed against the background as COLOURMODEL weighs them
% (MODELBLEND does both in one call, to the bit). An empty MODEL (the
% first frame) is made of those two histograms as they are.
if isempty(model)
  model = colourmodel(E.histogram, E.ring, T.framecolours, T.frameshare, 0);
  return;
end
if T.opt.Lookalikes > 0
  % Look-alikes come and go with the scene, so their colours follow
  % faster than the target's.
  model.lookalike = 0.8 * model.lookalike + 0.2 * T.opt.Lookalikes * ...
                    lookalikes(view, [0; model.share(:)], E.centre, E.reach, T.state(T.row.axes), T.opt.Surround, T.opt.Bins);
end
[model.target, model.surround, model.weights, model.root, model.share] = modelblend(model.target, model.surround, ...
  E.histogram, E.ring, T.opt.Adapt, T.framecolours, T.frameshare, model.lookalike);
end
