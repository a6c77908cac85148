/*
 * Finds a sample's bin by bisection and examines edge vectors for two quicker lookups.
 * channel_bins prepares a guess from the mean spacing; even_bins accepts only edges that its
 * formula reproduces exactly. Edges failing both tests are left to the bisection.
 */
#include "histogram/bin_lookup.h"

#include <cmath>
#include <limits>

int32_t find_bin(double z, const double* E, int32_t nb) {
  if (!(E[0] <= z && z <= E[nb])) return -1;
  int32_t lo = 0, hi = nb;
  // E[lo] <= z holds throughout, and hi stays nb until some z < E[hi], so z == E[nb] ends in bin
  // nb-1.
  while (lo < hi - 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (z >= E[mid])
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

ChannelBins channel_bins(const double* E, int32_t nb) {
  ChannelBins bins = {E, nb, E[0], E[nb], 0.0, false};
  bool ordered = true;
  for (int32_t k = 0; k < nb; ++k)
    if (!(E[k] <= E[k + 1])) ordered = false;
  const double span = E[nb] - E[0];
  if (ordered && std::isfinite(span) && span > 0) {
    bins.per_unit = nb / span;
    // A tiny span can overflow the quotient to infinity, which would make the guess useless.
    bins.guided = std::isfinite(bins.per_unit);
  }
  return bins;
}

bool even_bins(const double* E, int32_t nb, EvenBins* bins) {
  const double first = E[0], last = E[nb], step = (last - first) / nb;
  // The precision argument of EvenBins holds for a normal step only: a
  // subnormal one has few significant bits, and its reciprocal may overflow.
  if (!(step >= std::numeric_limits<double>::min() && std::isfinite(last - first)) ||
      std::fabs(first) + std::fabs(last) > 1099511627776.0 * step)  // 2^40
    return false;
  for (int32_t k = 0; k <= nb; ++k)
    if (!(E[k] == first + static_cast<double>(k) * step)) return false;
  int exponent;
  // frexp's fraction is 0.5 only for powers of two: 32 is 0.5 * 2^6.
  const bool exact = first == 0 && std::frexp(step, &exponent) == 0.5;
  *bins = {first, last, step, 1 / step, static_cast<double>(nb - 1), exact};
  return true;
}
