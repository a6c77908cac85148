function [w, view] = weighparticles(img, T)
% The particles T.S of tracker T weighed on the frame IMG. The VIEW is the
% part of the frame their boxes and rings reach, reduced for the size of
% the last estimate (REDUCEDVIEW); a particle's contrast c on it is the
% mean target likelihood at points inside its ellipse less that at points
% of its ring, each over its points on the frame (REGIONEVIDENCE), and its
% weight is exp(-Lambda (1 - c)); a particle either of whose regions has
% less than EvidenceShare of its points on the frame weighs 0 (unless
% every particle does). The weights W (a row) sum to 1.
row = T.row;
outer = T.opt.Surround * boxreach(T.S(row.shape, :));
view = reducedview(img, T.state(row.axes), T.S(row.centre, :), outer, T.opt.MaxPixels);
[centres, shapes] = toview(view, T.S(row.centre, :), T.S(row.shape, :));
[contrast, weighed] = regionevidence(view.image, T.model.share, centres, shapes, T.points, T.opt.EvidenceShare);
logw = -T.opt.Lambda * (1 - contrast);
if any(weighed)
  logw(~weighed) = -Inf;
end
w = exp(logw - max(logw));
w = w / sum(w);
end
