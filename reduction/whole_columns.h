// The whole-number reduction of a byte image's columns of blocks, for
// block_means (block_means.h): templates that block_means.cc builds for
// the baseline and block_means_avx2.cc for AVX2 (see common/cpu_paths.h).
// Both builds run the same integer sums and the same division, so every
// path gives the same bits.
#ifndef COLOURPF_WHOLE_COLUMNS_H
#define COLOURPF_WHOLE_COLUMNS_H

#include <cstdint>

#include "common/cpu_paths.h"

// Reduces one column of blocks of a byte image to its R means (see
// whole_column below); f_run and area_run are the factor and f*f,
// readable the bytes from column to the image's end.
using WholeColumn = void (*)(const uint8_t* column, int64_t n, int64_t readable, int32_t f_run,
                             int32_t R, double area_run, double* means);

// Byte images with a factor up to this take the whole-number path: every
// sum of bytes is then below 2^31 (255 * 1024^2 < 2^28); up to
// kNarrowFactor the sums across f columns fit 16 bits (255 * 257 < 2^16),
// twice as many a vector register.
constexpr int32_t kWholeFactor = 1024;
constexpr int32_t kNarrowFactor = 257;

#if COLOURPF_AVX2_PATHS
// Built for AVX2 (block_means_avx2.cc): only where cpu_runs_avx2(). The
// whole-number reduction of a column of blocks of factor f, 1 <= f <=
// kWholeFactor.
WholeColumn whole_column_avx2(int32_t f);
#endif

namespace {

// Rows of the whole-number path's scratch, on the stack: the runs of
// blocks it reduces at a time hold at most this many image rows.
constexpr int32_t kWholeRows = 4096;

// A column of blocks of a byte image: the f column sums of each block
// and their total are whole numbers below 2^53 whatever their order, so
// each double sum of the definition is exact and equals the sum in
// integers. Here the f image columns are first added row by row (in
// vector registers, as Across), then each block's f rows of those sums;
// the total, converted to double and divided by f*f, is the definition's
// mean bit for bit. The divisions run in a loop of their own, so that
// they too fill vector registers. column points at the block column's
// first image column at its first block's top row; n is the image's
// rows. F > 0 fixes the factor at compile time, F = 0 takes f at run
// time.
template <int F, typename Across>
void whole_column(const uint8_t* column, int64_t n, int64_t, int32_t f_run, int32_t R,
                  double area_run, double* means) {
  const int32_t f = F > 0 ? F : f_run;
  // A fixed factor's area is a constant: the division by it is the same
  // rounding, which the compiler takes from a multiplication where the
  // area is a power of 2 (exact) and leaves out for f = 1.
  const double area = F > 0 ? static_cast<double>(F) * F : area_run;
  Across across[kWholeRows];
  int32_t totals[kWholeRows];
  const int32_t run = kWholeRows / f;
  for (int32_t Y0 = 0; Y0 < R; Y0 += run) {
    const int32_t blocks = R - Y0 < run ? R - Y0 : run, height = blocks * f;
    const uint8_t* top = column + static_cast<int64_t>(f) * Y0;
    for (int32_t y = 0; y < height; ++y) across[y] = top[y];
    for (int32_t dx = 1; dx < f; ++dx) {
      const uint8_t* next = top + n * dx;
      for (int32_t y = 0; y < height; ++y) across[y] = static_cast<Across>(across[y] + next[y]);
    }
    for (int32_t Y = 0; Y < blocks; ++Y) {
      int32_t total = 0;
      for (int32_t dy = 0; dy < f; ++dy) total += across[f * Y + dy];
      totals[Y] = total;
    }
    double* mean = means + Y0;
    for (int32_t Y = 0; Y < blocks; ++Y) mean[Y] = static_cast<double>(totals[Y]) / area;
  }
}

// The whole-number reduction for factor f, 1 <= f <= kWholeFactor: the
// factors the tracker takes have loops of their own.
inline WholeColumn whole_column_for(int32_t f) {
  return f > kNarrowFactor ? whole_column<0, uint32_t>
         : f == 1 ? whole_column<1, uint16_t> : f == 2 ? whole_column<2, uint16_t>
         : f == 3 ? whole_column<3, uint16_t> : f == 4 ? whole_column<4, uint16_t>
         : f == 5 ? whole_column<5, uint16_t> : f == 6 ? whole_column<6, uint16_t>
         : f == 7 ? whole_column<7, uint16_t> : f == 8 ? whole_column<8, uint16_t>
         : whole_column<0, uint16_t>;
}

}  // namespace

#endif
