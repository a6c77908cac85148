function p = tofine(p, f)
% Positions on the grid of a frame reduced f times back in full-frame
% pixels (the inverse of tocoarse).
p = f * p - (f - 1) / 2;
end
