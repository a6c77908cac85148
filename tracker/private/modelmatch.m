function rho = modelmatch(model, H)
% The Bhattacharyya coefficients between the weighted target model and the
% histograms H (one per column), each weighted by the model's colour
% weights and normalised: sum over colours of sqrt(q'(u) v(u) H(u)) /
% sqrt(sum of v H).
rho = (model.root' * sqrt(H)) ./ sqrt(max(model.weights' * H, realmin));
end
