// The code paths of block_means' whole-number reduction of bytes (see
// block_means.cc): each gives the same means; block_means takes the widest
// one the processor runs, and the tests hold every path the build has
// against the double sums.
#ifndef COLOURPF_BLOCK_MEANS_PATHS_H
#define COLOURPF_BLOCK_MEANS_PATHS_H

#include <cstdint>

#include "common/cpu_paths.h"

// Rows of the whole-number path's scratch, on the stack: the runs of
// blocks it reduces at a time hold at most this many image rows.
constexpr int32_t kWholeRows = 4096;

// Byte images with a factor up to this take the whole-number path: every
// sum of bytes is then below 2^32 (255 * 1024^2 < 2^28); up to
// kNarrowFactor the sums across f columns fit 16 bits (255 * 257 < 2^16),
// twice as many a vector register.
constexpr int32_t kWholeFactor = 1024;
constexpr int32_t kNarrowFactor = 257;

// A column of blocks of a byte image reduced in whole numbers: column
// points at the block column's first image column at its first block's
// top row; n is the image's rows, f the factor, R the blocks, area f*f;
// the R means go to means.
typedef void WholeColumn(const uint8_t* column, int64_t n, int32_t f, int32_t R, double area,
                         double* means);

#if COLOURPF_AVX2_PATHS
// Built for AVX2 (block_means_avx2.cc), for f <= kNarrowFactor: only where
// cpu_runs_avx2().
WholeColumn* whole_column_avx2(int32_t f);
#endif

#endif
