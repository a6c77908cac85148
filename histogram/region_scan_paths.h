// The code paths of the region scan (region_scan.h), and what they share:
// a region and the image's channels as the scan reads them.
#ifndef COLOURPF_REGION_SCAN_PATHS_H
#define COLOURPF_REGION_SCAN_PATHS_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/cpu_paths.h"
#include "histogram/bin_lookup.h"

// A region: centre, half-axes, cosine and sine of the angle, squared
// half-axes.
struct Region {
  double xc, yc, a, b, c, s, a2, b2;
};

// The three channels' planes and bin lookups, and the cell strides.
struct Channels {
  const double* plane[3];
  ChannelBins bins[3];
  EvenBins even[3];
  bool all_even, all_exact;
  int32_t Nx, Nxy;
};

// Scans region r of the n x m image and adds its weights into column;
// returns the sum of its weights.
double scan_region_baseline(const Region& r, const Channels& ch, int32_t n, int32_t m,
                            double* column);

#if COLOURPF_AVX2_PATHS
// The same built for AVX2 (region_scan_avx2.cc): only where cpu_runs_avx2().
double scan_region_avx2(const Region& r, const Channels& ch, int32_t n, int32_t m,
                        double* column);
#endif

#endif
