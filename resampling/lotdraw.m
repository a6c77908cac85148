%LOTDRAW Resampling indices from particle weights.
%   INDICE = LOTDRAW(P) returns numel(P) resampling indices for the
%   particle weights P: integers from 1 to numel(P), as doubles, in
%   non-decreasing order and in the shape of P. Each index is particle i
%   with probability P(i) / sum(P), independently of the others, so
%   particle i is chosen numel(P) * P(i) / sum(P) times on average and a
%   particle of weight 0 is never chosen. X(:, INDICE) are the resampled
%   particles of the states X.
%
%   Arguments:
%     P   full, real, double weights: a column (n x 1), a row (1 x n) or
%         empty (0 x 0, 0 x 1 or 1 x 0). They need not sum to 1, and any
%         positive finite weights give a resample, however small or large
%         (subnormal weights, totals beyond realmax): the weights are first
%         scaled by the power of two that puts the largest finite one in
%         [0.5, 1), which changes no bit of a normal number, so weights
%         that differ by a power of two give the same indices from the
%         same draws. The weights are not tested: when all are 0, or one is
%         infinite or NaN, every index is n; negative weights give indices
%         that are not a resample.
%
%   Results:
%     INDICE  the indices, of the size of P (always two-dimensional).
%             Empty when P is.
%
%   The draws come from the C library's rand() (not Octave's or MATLAB's
%   rand), n + 1 of them per call; the module never seeds it. They are
%   taken in order, so a call runs on the calling thread alone, whatever
%   COLOURPF_THREADS holds.
%
%   Messages (the first failed check), each after the NAME of its
%   identifier colourpf:lotdraw:NAME:
%     inputCount       indice = wheelpick(p)
%     weightsType      p must be a full real double array
%     weightsElements  p has more than 2147483647 elements
%     weightsSize      p has a dimension above 2147483647
%     weightsShape     p must be (N x 1) or (1 x N).
%
%   Example:
%     w = [0.1; 0.4; 0; 0.5];
%     idx = lotdraw(w);        % e.g. [2; 2; 4; 4]
%     X = X(:, idx);           % resampled particles, weights now equal
%
%   See also TINTOVAL, SWARMSTAT.

%!assert(lotdraw([0 1 0]), [2 2 2])
%!test
%! idx = lotdraw(ones(50, 1));
%! assert(size(idx), [50 1]);
%! assert(all(diff(idx) >= 0) && all(idx >= 1 & idx <= 50));
%!error <p must be \(N x 1\) or \(1 x N\)\.> lotdraw(ones(2, 2))
