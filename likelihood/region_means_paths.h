// The code paths of region_means (region_means.h), and what they share:
// what every point of a call reads, and where a region puts its points.
// Each path gives exactly the same results; region_means takes the widest
// one the processor runs, and the tests hold every path the build has
// against the plain loop.
#ifndef COLOURPF_REGION_MEANS_PATHS_H
#define COLOURPF_REGION_MEANS_PATHS_H

#include <cstdint>

#include "common/cpu_paths.h"

// What every point of a call shares.
struct Sampling {
  const double* image;
  const int32_t* cells;  // each pixel's cell, -1 for a value without a
                         // bin; null to bin the image at each point instead
  int32_t rows;
  double row_end, column_end;  // rows + 1 and cols + 1: the first rows and
                               // columns past the image
  int64_t plane;               // rows * cols
  const double* share;
  int32_t B;
  double scale;     // B / 256.0, exact
  double last_bin;  // B - 1
  const double* points;
  int32_t P;
  const double* weights;
  int32_t M;
};

// Where region n puts its points.
struct Placing {
  double x0, y0;  // the centre plus a half
  double ac, as, bc, bs;
};

// Region n's placing, its cos and sin from the C library.
Placing region_placing(const double* centres, const double* shapes, int32_t n);

#if COLOURPF_AVX2_PATHS
// The most rows of weights the AVX2 path takes; calls of more take the
// baseline path.
constexpr int32_t kMostAvx2Rows = 4;

// Built for AVX2 (region_means_avx2.cc): only where cpu_runs_avx2().
// The cells of columns first .. last - 1 into cells.
void fill_cells_avx2(const Sampling& s, int32_t first, int32_t last, int32_t* cells);
// The means of regions first .. last - 1 (and their evidence unless it is
// null), a multiple of four of them, for 1 <= s.M <= kMostAvx2Rows on an
// image with pixels.
void region_run_avx2(const Sampling& s, const double* centres, const double* shapes,
                     int32_t first, int32_t last, double* means, double* evidence);
#endif

#endif
