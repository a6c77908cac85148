function model = colourmodel(target, surround, frame, mix, lookalike)
% The target's colour model weighted against its background: TARGET is
% the histogram of the target's ellipse, SURROUND that of the ring around
% it and FRAME that of the whole frame; the background is the ring and
% the frame mixed, MIX of the frame's. The ring alone holds what happens
% to border the target (its own sleeves, a neighbour's coat) and may lack
% what the search will meet a little further; the frame holds what the
% search meets anywhere. A colour weighs v = min(1, o*/o) with o its
% share of the background and o* the least share of any colour there (1
% for colours absent from it), so colours common around the target count
% little; candidates are weighted the same way before they are compared
% (the corrected background-weighted histogram). SHARE is each colour's
% target likelihood against the background's, q / (q + o), for
% back-projection. Colours absent from the background divide o* by 0 and
% take the weight 1, as do all colours when it is empty (o* is then Inf).
% LOOKALIKE holds the colours of regions away from the target that the
% model would take for it (see LOOKALIKES), in units of the target's
% histogram: the share of those colours falls, q / (q + o + d), so that
% the target is told from what resembles it as well as from its
% background, while the weights stay those of the background.
background = (1 - mix) * surround + mix * frame;
least = min([background(background > 0); Inf]);
model.target = target;
model.surround = surround;
model.frame = frame;
model.weights = min(least ./ background, 1);
weighted = model.weights .* target;
% The weighted model times the weights, under the root of the match.
model.root = sqrt(weighted / max(sum(weighted), realmin) .* model.weights);
% A colour in neither histogram is no target: 0 / realmin is 0.
model.share = target ./ max(target + background + lookalike, realmin);
model.lookalike = lookalike;
end
