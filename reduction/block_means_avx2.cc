// The whole-number reduction of bytes built for AVX2 (see
// common/cpu_paths.h); block_means calls it only where cpu_runs_avx2().
// As the baseline, the f image columns of a run of blocks are added row by
// row in 16-bit sums (here 16 rows a vector), then each block's f rows of
// those in 32 bits; the totals are converted and divided by f*f four at a
// time. Every sum is a whole number, exact in any order, and the
// conversion and the division are the baseline's operations, so the
// means are its bits.
#include "reduction/block_means_paths.h"

#if COLOURPF_AVX2_PATHS

#include <immintrin.h>

#include <cstdint>

COLOURPF_AVX2_BEGIN

namespace {

constexpr int32_t kRowsPerVector = 16;

template <int F>
void whole_column(const uint8_t* column, int64_t n, int32_t f_run, int32_t R, double area,
                  double* means) {
  const int32_t f = F > 0 ? F : f_run;
  alignas(32) uint16_t across[kWholeRows];
  alignas(32) int32_t totals[kWholeRows];
  const __m256d divisor = _mm256_set1_pd(area);
  const int32_t run = kWholeRows / f;
  for (int32_t Y0 = 0; Y0 < R; Y0 += run) {
    const int32_t blocks = R - Y0 < run ? R - Y0 : run, height = blocks * f,
                  whole = height - height % kRowsPerVector;
    const uint8_t* top = column + static_cast<int64_t>(f) * Y0;
    for (int32_t dx = 0; dx < f; ++dx) {
      const uint8_t* next = top + n * dx;
      for (int32_t y = 0; y < whole; y += kRowsPerVector) {
        __m256i sum = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(next + y)));
        if (dx > 0) sum = _mm256_add_epi16(sum, _mm256_load_si256(reinterpret_cast<const __m256i*>(across + y)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(across + y), sum);
      }
      for (int32_t y = whole; y < height; ++y)
        across[y] = static_cast<uint16_t>((dx > 0 ? across[y] : 0) + next[y]);
    }
    for (int32_t Y = 0; Y < blocks; ++Y) {
      uint32_t total = 0;
      for (int32_t dy = 0; dy < f; ++dy) total += across[f * Y + dy];
      totals[Y] = static_cast<int32_t>(total);
    }
    double* mean = means + Y0;
    int32_t Y = 0;
    for (; Y + 4 <= blocks; Y += 4)
      _mm256_storeu_pd(mean + Y, _mm256_div_pd(_mm256_cvtepi32_pd(_mm_load_si128(
                                                   reinterpret_cast<const __m128i*>(totals + Y))),
                                               divisor));
    for (; Y < blocks; ++Y) mean[Y] = static_cast<double>(totals[Y]) / area;
  }
}

}  // namespace

WholeColumn* whole_column_avx2(int32_t f) {
  switch (f) {
    case 2: return whole_column<2>;
    case 3: return whole_column<3>;
    case 4: return whole_column<4>;
    case 5: return whole_column<5>;
    case 6: return whole_column<6>;
    case 7: return whole_column<7>;
    case 8: return whole_column<8>;
    default: return whole_column<0>;
  }
}

COLOURPF_AVX2_END

#endif
