// The whole-number reduction of block_means built for AVX2 (see
// common/cpu_paths.h). Factors 2 to 8 take four blocks at a time: each
// image column's bytes of two blocks sit in each half of a register, a
// byte shuffle puts a block's f bytes in an eight-byte group of their
// own (the rest zeros) and the sum of absolute differences against zero
// adds each group in integers; the f columns' sums add in the same
// integers. The totals are the baseline's whole numbers, converted and
// divided by f*f as it does, so the means are the same bits. Other
// factors, and the blocks whose loads would reach past the image, take
// the baseline's templates, included within the AVX2 region so that they
// are built for it.
#include <immintrin.h>

#include <cstdint>

#include "common/cpu_paths.h"

#if COLOURPF_AVX2_PATHS

COLOURPF_AVX2_BEGIN

#include "reduction/whole_columns.h"

namespace {

// The shuffle of each 16-byte half for factor F: bytes 0 ... F-1 to
// bytes 0 ... F-1 and bytes F ... 2F-1 to bytes 8 ... 8+F-1, the rest
// zero (a shuffle index with its top bit set gives zero).
template <int F>
__m256i group_shuffle() {
  alignas(32) int8_t index[32];
  for (int half = 0; half < 2; ++half)
    for (int k = 0; k < 16; ++k) {
      const int group = k / 8, place = k % 8;
      index[16 * half + k] = place < F ? static_cast<int8_t>(F * group + place) : int8_t{-128};
    }
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(index));
}

// A column of blocks of factor F, 2 <= F <= 8, as whole_column gives it.
template <int F>
void grouped_column(const uint8_t* column, int64_t n, int64_t readable, int32_t, int32_t R,
                    double, double* means) {
  const __m256i shuffle = group_shuffle<F>(), zero = _mm256_setzero_si256();
  const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0);
  const __m256d area = _mm256_set1_pd(static_cast<double>(F) * F);
  int32_t Y = 0;
  // Four blocks from row F*Y read the rows F*Y ... F*Y + 2F + 15 of
  // each of the F image columns: past the blocks' rows, but within the
  // image but for the very last blocks of its last column.
  const int64_t last_column = n * (F - 1);
  for (; Y + 4 <= R && last_column + F * Y + 2 * F + 16 <= readable; Y += 4) {
    __m256i sums = zero;
    for (int32_t dx = 0; dx < F; ++dx) {
      const uint8_t* top = column + n * dx + F * Y;
      const __m256i bytes = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * F)), 1);
      sums = _mm256_add_epi64(sums, _mm256_sad_epu8(_mm256_shuffle_epi8(bytes, shuffle), zero));
    }
    // Each total is below 2^14, so its low 32 bits are the whole of it.
    const __m128i totals = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(sums, evens));
    _mm256_storeu_pd(means + Y, _mm256_div_pd(_mm256_cvtepi32_pd(totals), area));
  }
  if (Y < R)
    whole_column<F, uint16_t>(column + static_cast<int64_t>(F) * Y, n, readable - F * Y, F, R - Y,
                              static_cast<double>(F) * F, means + Y);
}

}  // namespace

WholeColumn whole_column_avx2(int32_t f) {
  switch (f) {
    case 2: return grouped_column<2>;
    case 3: return grouped_column<3>;
    case 4: return grouped_column<4>;
    case 5: return grouped_column<5>;
    case 6: return grouped_column<6>;
    case 7: return grouped_column<7>;
    case 8: return grouped_column<8>;
    default: return whole_column_for(f);
  }
}

COLOURPF_AVX2_END

#endif
