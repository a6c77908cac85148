function idx = colourbins(patch, bins)
% The histogram cell (from 1) of each pixel of a rows x cols x 3 patch of
% values 0 to 255, with bins per channel evenly spread over 0 to 256 and
% channel 1's bin varying fastest, as TINTOVAL counts them; a value past
% either end takes the bin at that end.
b = max(min(floor(patch * (bins / 256)), bins - 1), 0);
idx = 1 + b(:, :, 1) + bins * b(:, :, 2) + bins ^ 2 * b(:, :, 3);
end
