function cells = pixelcells(image, bins)
% The colour cell of each pixel of IMAGE (rows x cols x 3, values 0 to
% 255) with BINS bins per channel, as COLOURBINS gives it (without its
% edges, which a per-frame call need not make): 1 + b1 + B b2 + B^2 b3,
% 0 for a pixel with a value past the bins. A SHARE vector indexed as
% [0; share](cells + 1) then reads no colour as 0.
has_bin = all(image >= 0 & image <= 256, 3);
b = min(floor(image * (bins / 256)), bins - 1);
cells = 1 + b(:, :, 1) + bins * b(:, :, 2) + bins ^ 2 * b(:, :, 3);
cells(~has_bin) = 0;
end
