function p = tocoarse(p, f)
% Positions (rows of x and y, full-frame pixels) on the grid of a frame
% reduced f times: reduced pixel X covers full pixels f(X-1)+1 to fX, so
% its centre lies at f X - (f-1)/2.
p = (p + (f - 1) / 2) / f;
end
