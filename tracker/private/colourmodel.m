function model = colourmodel(target, surround)
% The target's colour model weighted against its surroundings: TARGET is
% the histogram of the target's ellipse and SURROUND that of the ring
% around it. A colour weighs v = min(1, o*/o) with o its share of the
% ring and o* the least share of any colour in the ring (1 for colours
% absent from the ring), so colours common around the target count
% little; candidates are weighted the same way before they are compared
% (the corrected background-weighted histogram). SHARE is each colour's
% target likelihood against the ring's, q / (q + o), for back-projection.
% Colours absent from the ring divide o* by 0 and take the weight 1, as do
% all colours when the ring is empty (o* is then Inf).
least = min([surround(surround > 0); Inf]);
model.target = target;
model.surround = surround;
model.weights = min(least ./ surround, 1);
weighted = model.weights .* target;
% The weighted model times the weights, under the root of the match.
model.root = sqrt(weighted / max(sum(weighted), realmin) .* model.weights);
% A colour in neither histogram is no target: 0 / realmin is 0.
model.share = target ./ max(target + surround, realmin);
end
