// Bin lookups for ellipse_colour_histograms: the bisection that defines a
// bin (find_bin, declared with the routine), a search guided by even
// spacing for the samples outside the vector path, and the arithmetic of
// evenly spaced edges for the vector path. Each gives find_bin's bin for
// every edge vector it accepts.
#ifndef COLOURPF_BIN_LOOKUP_H
#define COLOURPF_BIN_LOOKUP_H

#include <cstdint>

#include "histogram/ellipse_colour_histograms.h"

// The lookups and the row loops are compiled into each instruction-set
// variant of the scan.
#if defined(__GNUC__)
#define COLOURPF_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define COLOURPF_ALWAYS_INLINE inline
#endif

// Bin lookup of one channel outside the vector path. For finite,
// non-decreasing edges the bin is the largest k <= nb-1 with E[k] <= z,
// which is what the bisection finds; it is reached faster from a guess by
// even spacing, moved by comparisons with the neighbouring edges until
// E[k] <= z < E[k+1]. Other edges (NaN, unordered, infinite) keep the
// bisection itself.
struct ChannelBins {
  const double* edges;
  int32_t count;
  double first, last, per_unit;
  bool guided;
};

// The lookup of the nb bins of the edges E[0..nb].
ChannelBins channel_bins(const double* E, int32_t nb);

// find_bin(z, edges, count), sooner.
inline int32_t channel_bin(const ChannelBins& bins, double z) {
  if (!(bins.first <= z && z <= bins.last)) return -1;
  if (!bins.guided) return find_bin(z, bins.edges, bins.count);
  // 0 <= (z - first) * per_unit <= count, up to rounding.
  int32_t k = static_cast<int32_t>((z - bins.first) * bins.per_unit);
  if (k > bins.count - 1) k = bins.count - 1;
  while (k > 0 && z < bins.edges[k]) --k;
  while (k < bins.count - 1 && z >= bins.edges[k + 1]) ++k;
  return k;
}

// Evenly spaced edges, E[k] == first + k * step to the bit for every k. The
// bin of z in [first, last] is then found without reading the edges: with
// the spacing not lost in rounding (see even_bins), (z - first) / step lies
// within a hair of [t, t + 1) for the true bin t, so its nearest whole
// number, capped at nb - 1, is t or t + 1, and one step down where z lies
// below the recomputed edge gives t: the largest k <= nb-1 with E[k] <= z,
// the bisection's bin. With first = 0 and a power-of-two step, z / step is
// exact and its whole part is the bin itself. Whole numbers are held in
// doubles so that a run of samples goes through vector registers.
struct EvenBins {
  double first, last, step, per_unit, top;
  bool exact;  // first is 0 and step a power of two
};

// True, with bins set, for the nb bins of edges E[0..nb] that the
// arithmetic above serves; false for all others.
bool even_bins(const double* E, int32_t nb, EvenBins* bins);

constexpr double kTwoTo52 = 4503599627370496.0;

// The bin of z, for z within [first, last]; anything for other z. Exact
// selects the edges that are exact (see EvenBins).
template <bool exact>
COLOURPF_ALWAYS_INLINE double even_bin(const EvenBins& e, double z) {
  const double guess = (z - e.first) * e.per_unit;
  const double nearest = (guess + kTwoTo52) - kTwoTo52;
  if (exact) {
    const double whole = nearest - (nearest > guess ? 1.0 : 0.0);
    return whole < e.top ? whole : e.top;
  }
  const double k = nearest < e.top ? nearest : e.top;
  return k - (z < e.first + k * e.step ? 1.0 : 0.0);
}

COLOURPF_ALWAYS_INLINE bool within(const EvenBins& e, double z) {
  return e.first <= z && z <= e.last;
}

#endif
