/*
 * Works in three passes, because each weight needs the least background of all cells and each root
 * needs the total over all weights.
 */
#include "likelihood/model_blend.h"

#include <cfloat>
#include <cmath>
#include <limits>

void model_blend(const double* target, const double* surround, const double* histogram,
                 const double* ring, double rate, const double* frame, double mix,
                 const double* lookalike, int32_t lookalike_count, int32_t n, double* new_target,
                 double* new_surround, double* weights, double* root, double* share) {
  // The background waits in share until the weights are known.
  double* background = share;
  double least = std::numeric_limits<double>::infinity();
  for (int32_t k = 0; k < n; ++k) {
    new_target[k] = (1 - rate) * target[k] + rate * histogram[k];
    new_surround[k] = (1 - rate) * surround[k] + rate * ring[k];
    background[k] = (1 - mix) * new_surround[k] + mix * frame[k];
    if (background[k] > 0 && background[k] < least) least = background[k];
  }
  double total = 0;
  for (int32_t k = 0; k < n; ++k) {
    // With least 0.1 a background of 0.4 weighs 0.25; a background of 0 gives infinity, held to 1.
    weights[k] = std::fmin(least / background[k], 1);
    total += weights[k] * new_target[k];
  }
  // Keeps a total of 0 from making root 0 / 0.
  const double divisor = std::fmax(total, DBL_MIN);
  for (int32_t k = 0; k < n; ++k) {
    root[k] = std::sqrt(weights[k] * new_target[k] / divisor * weights[k]);
    const double d = lookalike[lookalike_count == 1 ? 0 : k];
    // Reads background[k] and then overwrites it, as both are the same memory.
    share[k] = new_target[k] / std::fmax(new_target[k] + background[k] + d, DBL_MIN);
  }
}
