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

// The log terms -ln u with u = (r + 1) / (RAND_MAX + 2) in (0, 1), finite
// and positive, of count draws. The quotients are formed in a loop of
// their own, in vector registers, and the calls of log follow one another
// without anything between them to wait for, so that they overlap.
void log_terms(const int* draws, double* terms, int32_t count) {
  for (int32_t k = 0; k < count; ++k)
    terms[k] = (static_cast<double>(draws[k]) + 1.0) / (RAND_MAX + 2.0);
  for (int32_t k = 0; k < count; ++k) terms[k] = -std::log(terms[k]);
}

// The scaled totals the merge compares, each running total times its
// scale, formed as the merge reads it: the same values as a scaled copy,
// without a pass to write one.
struct ScaledTotals {
  const double* weights;
  const double* variates;
  double weight_scale, variate_scale;
  double weight(int32_t i) const { return weights[i] * weight_scale; }
  double variate(int32_t j) const { return variates[j] * variate_scale; }
};

// Where one run of the merge stands: at position i of the weight totals and
// j of the output, running up to the output position end.
struct MergeRun {
  int32_t i, j, end;
  double discard;  // where the steps that do not output write
};

MergeRun merge_run_from(int32_t i, int32_t j, int32_t end) { return {i, j, end, 0.0}; }

// One step of the merge, without a branch: if element i takes output j,
// i + 1 goes there and j advances, else i advances (and i + 1 goes to the
// run's discard). An output is written once, after the variate total at
// its position was read for the last time. Needs the last scaled weight
// total above every scaled variate total, so that i stops at n - 1.
inline void merge_step(const ScaledTotals& t, double* indice, MergeRun& run) {
  const int32_t take = t.weight(run.i) > t.variate(run.j);
  double* const out = take ? indice + run.j : &run.discard;
  *out = run.i + 1;
  run.j += take;
  run.i += 1 - take;
}

void merge_run(const ScaledTotals& t, double* indice, MergeRun& run) {
  while (run.j < run.end) merge_step(t, indice, run);
}

// The merge cut at kStreams output positions, the runs stepped in turn so
// that their steps overlap in the processor. For non-decreasing scaled
// weight totals without NaN (the scaled variate totals always are so) the
// merge's i at output j is the first element whose scaled weight total is
// above the scaled variate total at j: each run starts there, and outputs
// what the whole merge would.
void streamed_merge(const ScaledTotals& t, double* indice, int32_t n) {
  MergeRun runs[kStreams];
  for (int s = 0; s < kStreams; ++s) {
    const int32_t j = static_cast<int32_t>(int64_t{n} * s / kStreams);
    const int32_t end = static_cast<int32_t>(int64_t{n} * (s + 1) / kStreams);
    const double variate = t.variate(j);
    const int32_t i = static_cast<int32_t>(
        std::upper_bound(t.weights, t.weights + n, variate,
                         [&](double v, const double& w) { return v < w * t.weight_scale; }) -
        t.weights);
    runs[s] = merge_run_from(i, j, end);
  }
  for (;;) {
    int32_t steps = runs[0].end - runs[0].j;
    for (int s = 1; s < kStreams; ++s) steps = std::min(steps, runs[s].end - runs[s].j);
    if (steps == 0) break;
    for (int32_t k = 0; k < steps; ++k)
      for (int s = 0; s < kStreams; ++s) merge_step(t, indice, runs[s]);
  }
  for (int s = 0; s < kStreams; ++s) merge_run(t, indice, runs[s]);
}

// The merge of weight totals of any order and scale, with "i = n - 1 takes
// every output" tested as such.
void checked_merge(const ScaledTotals& t, double* indice, int32_t n) {
  for (int32_t i = 0, j = 0; j < n;) {
    if (i == n - 1) {
      for (; j < n; ++j) indice[j] = n;
      return;
    }
    if (t.weight(i) > t.variate(j))
      indice[j++] = i + 1;
    else
      ++i;
  }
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
  // for T. Whether the weight totals come out in order is noted on the way:
  // multiplied by a positive, finite scale they stay in order.
  int draws[kDrawBlock + 1];
  double terms[kDrawBlock + 1];
  double W = 0.0, U = 0.0, T;
  bool ordered = true;
  for (int32_t start = 0;; start += kDrawBlock) {
    const bool last = n - start <= kDrawBlock;
    const int32_t count = last ? n - start : kDrawBlock;
    const int32_t drawn = last ? count + 1 : count;
    draw(draws, drawn);
    log_terms(draws, terms, drawn);
    for (int32_t k = 0; k < count; ++k) {
      const double previous = W;
      W = W + (p[start + k] * first_factor) * second_factor;
      ordered &= W >= previous;
      weight_totals[start + k] = W;
      U = U + terms[k];
      variate_totals[start + k] = U;
    }
    if (last) {
      T = U + terms[count];
      break;
    }
  }

  // The merge, on the totals scaled as it reads them. In order and with a
  // positive, finite scale, "i = n - 1 takes every output" becomes a
  // comparison: the scaled variate totals are finite, so an infinite last
  // weight total is above them all. The true value goes back afterwards.
  const ScaledTotals scaled = {weight_totals, variate_totals, 1 / W, 1 / T};
  if (!(ordered && scaled.weight_scale > 0 &&
        scaled.weight_scale < std::numeric_limits<double>::infinity()))
    return checked_merge(scaled, indice, n);
  const double last_weight_total = weight_totals[n - 1];
  weight_totals[n - 1] = std::numeric_limits<double>::infinity();
  if (n >= kStreamedMerge) {
    streamed_merge(scaled, indice, n);
  } else {
    MergeRun run = merge_run_from(0, 0, n);
    merge_run(scaled, indice, run);
  }
  weight_totals[n - 1] = last_weight_total;
}
