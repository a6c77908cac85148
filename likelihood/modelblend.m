%MODELBLEND The tracker's colour model blended towards a frame, in one call.
%   [TARGET, SURROUND, WEIGHTS, ROOT, SHARE] = MODELBLEND(TARGET, SURROUND,
%   HISTOGRAM, RING, RATE, FRAME, MIX, LOOKALIKE) moves the target's and
%   the ring's colour histograms TARGET and SURROUND at the rate RATE
%   towards a frame's, HISTOGRAM and RING, and weighs the result against
%   its background, the ring's and FRAME's histograms mixed MIX of the
%   frame's, as the tracker's colour model does after a frame in which it
%   found the target (the corrected background-weighted histogram; see
%   docs/model.md). Each result is to the bit what these lines give:
%     TARGET     = (1 - RATE) * TARGET + RATE * HISTOGRAM
%     SURROUND   = (1 - RATE) * SURROUND + RATE * RING
%     background = (1 - MIX) * SURROUND + MIX * FRAME
%     least      = min([background(background > 0); Inf])
%     WEIGHTS    = min(least ./ background, 1)
%     weighted   = WEIGHTS .* TARGET
%     ROOT       = sqrt(weighted / max(sum(weighted), realmin) .* WEIGHTS)
%     SHARE      = TARGET ./ max(TARGET + background + LOOKALIKE, realmin)
%   with the new TARGET and SURROUND, and the sum added one value at a
%   time from the first. The colour match of a histogram H with the model
%   is then ROOT' * sqrt(H) / sqrt(WEIGHTS' * H), and SHARE each colour's
%   likelihood of being target (REGIONMEANS reads it).
%
%   Arguments (full real double arrays):
%     TARGET, SURROUND, HISTOGRAM, RING, FRAME   n x 1 columns
%     RATE, MIX                                  numbers
%     LOOKALIKE                                  a number or an n x 1 column
%   Results: five n x 1 columns.
%
%   Messages (the first failed check, in argument order):
%     Usage: [target, surround, weights, root, share] = modelblend(target, surround, histogram, ring, rate, frame, mix, lookalike);
%     First input must be an n x 1 column
%     Second input must be a column of the First input's n values
%     (and the same for the Third, Fourth and Sixth inputs)
%     Fifth input must be a number
%     Seventh input must be a number
%     Eighth input must be a number or a column of the First input's n values
%   and for each input the type and size messages of REGIONMEANS, naming
%   it. Identifiers are colourpf:modelblend:<what>.
%
%   Example:
%     h = @() rand(512, 1) / 256;
%     [target, surround, weights, root, share] = modelblend(h(), h(), h(), h(), 0.02, h(), 0.5, 0);
%
%   See also TARGETLOOK, TINTOVAL, REGIONMEANS.

%!test
%! [t, s, w, r, q] = modelblend([0.5; 0.5; 0], [0; 0.25; 0.75], [1; 0; 0], [0; 0.5; 0.5], 0.5, [0; 0; 1], 0, 0);
%! assert([t s], [0.75 0; 0.25 0.375; 0 0.625]);
%! assert(w, [1; 1; 0.6]);
%! assert(q, [1; 0.4; 0]);
%! assert(r, [sqrt(0.75); sqrt(0.25); 0]);
%!error <Usage: \[target, surround> modelblend(1)
%!error <Eighth input must be a number or a column> modelblend(1, 1, 1, 1, 0, 1, 0, [1 2])
