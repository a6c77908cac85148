function model = colourmodel(target, surround)
% The target's colour model weighted against its surroundings: TARGET is
% the histogram of the target's ellipse and SURROUND that of the ring
% around it. A colour weighs v = min(1, o*/o) with o its share of the
% ring and o* the least share of any colour in the ring (1 for colours
% absent from the ring), so colours common around the target count
% little; candidates are weighted the same way before they are compared
% (the corrected background-weighted histogram). SHARE is each colour's
% target likelihood against the ring's, q / (q + o), for back-projection.
v = ones(size(surround));
seen = surround > 0;
if any(seen)
  v(seen) = min(surround(seen)) ./ surround(seen);
end
weighted = v .* target;
weighted = weighted / max(sum(weighted), realmin);
model.target = target;
model.surround = surround;
model.weights = v;
model.cells = find(weighted > 0);
model.root = sqrt(weighted(model.cells) .* v(model.cells));
both = target + surround;
model.share = zeros(size(target));
model.share(both > 0) = target(both > 0) ./ both(both > 0);
end
