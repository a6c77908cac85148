function model = adaptmodel(model, E, view, T)
% The colour model of tracker T after a frame in which the target was
% found at the estimate E (see ESTIMATE) on VIEW: the histograms of MODEL
% move at the rate Adapt towards those of the estimate's ellipse and of
% the ring around its rectangle's upright box (E.ring, see ESTIMATE). An
% empty MODEL (the first frame) is made of those two histograms as they
% are.
ring = E.ring;
if isempty(model)
  model = colourmodel(E.histogram, ring, T.framecolours, T.frameshare, 0);
  return;
end
rate = T.opt.Adapt;
lookalike = model.lookalike;
if T.opt.Lookalikes > 0
  % Look-alikes come and go with the scene, so their colours follow
  % faster than the target's.
  lookalike = 0.8 * lookalike + 0.2 * T.opt.Lookalikes * ...
              lookalikes(view, [0; model.share(:)], E.centre, E.reach, T.state(T.row.axes), T.opt.Surround, T.opt.Bins);
end
model = colourmodel((1 - rate) * model.target + rate * E.histogram, (1 - rate) * model.surround + rate * ring, ...
                    T.framecolours, T.frameshare, lookalike);
end
