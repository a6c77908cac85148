// The tracker's colour model after a frame in which it found the target:
// its histograms blended towards the frame's, weighed against the
// background.
#ifndef COLOURPF_MODEL_BLEND_H
#define COLOURPF_MODEL_BLEND_H

#include <cstdint>

// For the n colour cells, each formed in this order, with min and max
// taking the number of a pair with NaN (as fmin and fmax):
//   new_target = (1 - rate) * target + rate * histogram
//   new_surround = (1 - rate) * surround + rate * ring
//   background = (1 - mix) * new_surround + mix * frame
//   least = the least background above 0 (+infinity when none is)
//   weights = min(least / background, 1)
//   total = the sum of weights * new_target, from 0, one cell at a time
//   root = sqrt(((weights * new_target) / max(total, DBL_MIN)) * weights)
//   share = new_target / max((new_target + background) + lookalike, DBL_MIN)
// lookalike holds n values, or one for every cell when lookalike_count is 1.
// Writes only the five results, which may not overlap the inputs.
void model_blend(const double* target, const double* surround, const double* histogram,
                 const double* ring, double rate, const double* frame, double mix,
                 const double* lookalike, int32_t lookalike_count, int32_t n, double* new_target,
                 double* new_surround, double* weights, double* root, double* share);

#endif
