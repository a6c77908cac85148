function [w, view] = weighparticles(img, T)
% The particles T.S of tracker T weighed on the frame IMG. The VIEW is the
% part of the frame their boxes and rings reach, reduced for the size of
% the last estimate (REDUCEDVIEW); a particle's contrast c on it is the
% mean target likelihood at points inside its ellipse less that at points
% of its ring, each over its points on the frame (REGIONEVIDENCE), and its weight is exp(-Lambda (1 - c)). The
% weights W (a row) sum to 1.
row = T.row;
centres = T.S(row.centre, :);
shapes = T.S(row.shape, :);
[reach, turn] = boxreach(shapes);
view = reducedview(img, T.state(row.axes), centres, T.opt.Surround * reach, T.opt.MaxPixels);
[centres, shapes] = toview(view, centres, shapes);
contrast = regionevidence(view.image, T.model.share, centres, shapes, T.points, turn);
logw = -T.opt.Lambda * (1 - contrast);
w = exp(logw - max(logw));
w = w / sum(w);
end
