#include "resample_indices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Draws are fetched this many at a time, so that a source can serve a
// block at the cost of one call.
constexpr int32_t kDrawBlock = 1024;

// The merge runs as this many independent streams when the scaled weight
// totals are in order and there are at least kStreamedMerge elements.
constexpr int kStreams = 8;
constexpr int32_t kStreamedMerge = 64;

// -ln u with u = (r + 1) / (RAND_MAX + 2) in (0, 1): finite and positive.
inline double log_term(int r) {
  return -std::log((static_cast<double>(r) + 1.0) / (RAND_MAX + 2.0));
}

// Where one run of the merge stands: at position i of the weight totals and
// j of the output, running up to the output position end.
struct MergeRun {
  int32_t i, j, end;
};

// One step of the merge, without a branch: the output at j is i + 1 if
// element i takes it (then j advances), else i advances and a later step
// writes the output at j again. Needs weight_totals[n-1] above every
// variate total, so that i stops at n - 1.
inline void merge_step(const double* weight_totals, const double* variate_totals,
                       double* indice, MergeRun& run) {
  const int32_t take = weight_totals[run.i] > variate_totals[run.j];
  indice[run.j] = run.i + 1;
  run.j += take;
  run.i += 1 - take;
}

void merge_run(const double* weight_totals, const double* variate_totals,
               double* indice, MergeRun& run) {
  while (run.j < run.end) merge_step(weight_totals, variate_totals, indice, run);
}

// The merge cut at kStreams output positions, the runs stepped in turn so
// that their steps overlap in the processor. For non-decreasing weight
// totals without NaN (the variate totals always are so) the merge's i at
// output j is the first element whose weight total is above the variate
// total at j: each run starts there, and outputs what the whole merge
// would.
void streamed_merge(const double* weight_totals, const double* variate_totals,
                    double* indice, int32_t n) {
  MergeRun runs[kStreams];
  for (int s = 0; s < kStreams; ++s) {
    MergeRun& run = runs[s];
    run.j = static_cast<int32_t>(int64_t{n} * s / kStreams);
    run.end = static_cast<int32_t>(int64_t{n} * (s + 1) / kStreams);
    run.i = static_cast<int32_t>(
        std::upper_bound(weight_totals, weight_totals + n, variate_totals[run.j]) -
        weight_totals);
  }
  for (;;) {
    int32_t steps = runs[0].end - runs[0].j;
    for (int s = 1; s < kStreams; ++s) steps = std::min(steps, runs[s].end - runs[s].j);
    if (steps == 0) break;
    for (int32_t k = 0; k < steps; ++k)
      for (int s = 0; s < kStreams; ++s)
        merge_step(weight_totals, variate_totals, indice, runs[s]);
  }
  for (int s = 0; s < kStreams; ++s)
    merge_run(weight_totals, variate_totals, indice, runs[s]);
}

}  // namespace

int weight_scale_exponent(const double* p, int32_t n) {
  double largest = 0;
  for (int32_t k = 0; k < n; ++k) {
    const double size = std::fabs(p[k]);
    largest = size > largest && size <= std::numeric_limits<double>::max() ? size : largest;
  }
  int exponent = 0;
  if (largest > 0) std::frexp(largest, &exponent);
  return -exponent;
}

void resample_indices(const double* p, double* weight_totals,
                      double* variate_totals, double* indice, int32_t n,
                      DrawSource draw) {
  if (n <= 0) return;

  // The weights are taken times 2^s, in two exact factors where 2^s is
  // above the double range (see weight_scale_exponent).
  const int s = weight_scale_exponent(p, n);
  const double first_factor = std::ldexp(1.0, s < 1023 ? s : 1023);
  const double second_factor = std::ldexp(1.0, s < 1023 ? 0 : s - 1023);

  // Running totals, block by block; the last block also takes the draw r_n
  // for T.
  int draws[kDrawBlock + 1];
  double W = 0.0, U = 0.0, T;
  for (int32_t start = 0;; start += kDrawBlock) {
    const bool last = n - start <= kDrawBlock;
    const int32_t count = last ? n - start : kDrawBlock;
    draw(draws, last ? count + 1 : count);
    for (int32_t k = 0; k < count; ++k) {
      W = W + (p[start + k] * first_factor) * second_factor;
      weight_totals[start + k] = W;
      U = U + log_term(draws[k]);
      variate_totals[start + k] = U;
    }
    if (last) {
      T = U + log_term(draws[count]);
      break;
    }
  }

  // Scaling, noting whether the weight totals come out in order.
  const double weight_scale = 1 / W;
  const double variate_scale = 1 / T;
  bool ordered = true;
  double previous = -std::numeric_limits<double>::infinity();
  for (int32_t k = 0; k < n; ++k) {
    const double scaled = weight_totals[k] * weight_scale;
    weight_totals[k] = scaled;
    ordered &= scaled >= previous;
    previous = scaled;
    variate_totals[k] = variate_totals[k] * variate_scale;
  }

  // The merge. "i = n - 1 takes every output" becomes a comparison: the
  // variate totals are finite, so an infinite last weight total is above
  // them all. The true value goes back afterwards.
  const double last_weight_total = weight_totals[n - 1];
  weight_totals[n - 1] = std::numeric_limits<double>::infinity();
  if (ordered && n >= kStreamedMerge) {
    streamed_merge(weight_totals, variate_totals, indice, n);
  } else {
    MergeRun run = {0, 0, n};
    merge_run(weight_totals, variate_totals, indice, run);
  }
  weight_totals[n - 1] = last_weight_total;
}
