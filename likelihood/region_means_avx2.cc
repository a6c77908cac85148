// The AVX2 path of region_means, built for AVX2 (see common/cpu_paths.h);
// region_means calls it only where cpu_runs_avx2().
//
// Four regions are sampled side by side, one in each lane: lane k holds
// region n + k's sums, each taking its points in order, each product
// rounded before it is added (no FMA), so every sum is the baseline's to
// the bit. The lanes' conversions truncate as the baseline's do, and a
// lane of a point without evidence adds weight times +0.0 to its mean, as
// the baseline does, and -0.0 to its evidence, which leaves any sum as it
// is (the baseline adds nothing).
#include "likelihood/region_means_paths.h"

#if COLOURPF_AVX2_PATHS

#include <immintrin.h>

#include <cstdint>

COLOURPF_AVX2_BEGIN

namespace {

constexpr int32_t kLanes = 4;

// The lanes of a 64-bit mask as a 32-bit one.
inline __m128i narrow(__m256d mask) {
  return _mm256_castsi256_si128(
      _mm256_permutevar8x32_epi32(_mm256_castpd_si256(mask), _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0)));
}

// What the lanes of a call share, splatted.
struct Splats {
  __m256d one, column_end, row_end, cols, rows, zero, high, scale, last_bin, all;
  __m128i one_i, stride, B, minus_one;

  explicit Splats(const Sampling& s)
      : one(_mm256_set1_pd(1.0)),
        column_end(_mm256_set1_pd(s.column_end)),
        row_end(_mm256_set1_pd(s.row_end)),
        cols(_mm256_set1_pd(s.column_end - 1.0)),
        rows(_mm256_set1_pd(s.row_end - 1.0)),
        zero(_mm256_setzero_pd()),
        high(_mm256_set1_pd(256.0)),
        scale(_mm256_set1_pd(s.scale)),
        last_bin(_mm256_set1_pd(s.last_bin)),
        all(_mm256_castsi256_pd(_mm256_set1_epi64x(-1))),
        one_i(_mm_set1_epi32(1)),
        stride(_mm_set1_epi32(s.rows)),
        B(_mm_set1_epi32(s.B)),
        minus_one(_mm_set1_epi32(-1)) {}
};

// The lanes whose value has a bin: 0 <= value <= 256 (not NaN).
inline __m256d has_bin(const Splats& k, __m256d value) {
  return _mm256_and_pd(_mm256_cmp_pd(value, k.zero, _CMP_GE_OQ),
                       _mm256_cmp_pd(value, k.high, _CMP_LE_OQ));
}

// The bins of values that have one, floor(value * B / 256) held to B - 1,
// by truncation as the baseline's; a lane without a bin holds any number.
inline __m128i bins(const Splats& k, __m256d value) {
  return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_mul_pd(value, k.scale), k.last_bin));
}

// The cells of four pixels of values v1, v2, v3 (channels 0, 1, 2); has
// gets the lanes of valid whose three values have a bin. A lane outside
// has holds any number.
inline __m128i cells_of(const Splats& k, __m256d v1, __m256d v2, __m256d v3, __m256d valid,
                        __m256d* has) {
  *has = _mm256_and_pd(_mm256_and_pd(valid, has_bin(k, v1)),
                       _mm256_and_pd(has_bin(k, v2), has_bin(k, v3)));
  return _mm_add_epi32(bins(k, v1),
                       _mm_mullo_epi32(k.B, _mm_add_epi32(bins(k, v2),
                                                          _mm_mullo_epi32(k.B, bins(k, v3)))));
}

// Lane masks for the last 1 to 4 values: the four entries from
// kLastLanes + 4 - count.
const int64_t kLastLanes[8] = {-1, -1, -1, -1, 0, 0, 0, 0};

// The four regions' placings, a vector of each.
struct Lanes {
  __m256d x0, y0, ac, as, bc, bs;
};

Lanes lanes_of(const Placing* r) {
  return {_mm256_setr_pd(r[0].x0, r[1].x0, r[2].x0, r[3].x0),
          _mm256_setr_pd(r[0].y0, r[1].y0, r[2].y0, r[3].y0),
          _mm256_setr_pd(r[0].ac, r[1].ac, r[2].ac, r[3].ac),
          _mm256_setr_pd(r[0].as, r[1].as, r[2].as, r[3].as),
          _mm256_setr_pd(r[0].bc, r[1].bc, r[2].bc, r[3].bc),
          _mm256_setr_pd(r[0].bs, r[1].bs, r[2].bs, r[3].bs)};
}

// Points placed at a time for four regions: their pixels, cells and
// values go through arrays on the stack (which stay in the first-level
// cache), so that each lookup is a plain load: a gather instruction costs
// several times four loads on some processors.
constexpr int32_t kChunk = 64;

// The M sums of four regions' means (and with kEvidence of their
// evidence), lane k for region k of r, into means[m][k] and seen[m][k].
// The image has pixels: every lane's pixel, held to the image, is one of
// them.
template <int32_t kM, bool kCells, bool kEvidence>
void four_regions(const Sampling& s, const Splats& k, const Placing* r, double means[][kLanes],
                  double seen[][kLanes]) {
  const Lanes l = lanes_of(r);
  __m256d sum[kM], seen_sum[kM];
  for (int32_t m = 0; m < kM; ++m) sum[m] = seen_sum[m] = _mm256_setzero_pd();
  const __m256d minus_zero = _mm256_set1_pd(-0.0);
  alignas(32) int32_t pixels[kChunk * kLanes], inside[kChunk * kLanes], cells[kChunk * kLanes];
  alignas(32) double values[3][kChunk * kLanes];
  for (int32_t first = 0; first < s.P; first += kChunk) {
    const int32_t count = s.P - first < kChunk ? s.P - first : kChunk, lanes = count * kLanes;
    // Each point's pixel in the four regions, and whether it lies inside.
    const double* point = s.points + 2 * static_cast<int64_t>(first);
    for (int32_t p = 0; p < count; ++p) {
      const __m256d u = _mm256_broadcast_sd(point + 2 * p), v = _mm256_broadcast_sd(point + 2 * p + 1);
      const __m256d x = _mm256_add_pd(l.x0, _mm256_sub_pd(_mm256_mul_pd(u, l.ac), _mm256_mul_pd(v, l.bs))),
                    y = _mm256_add_pd(l.y0, _mm256_add_pd(_mm256_mul_pd(u, l.as), _mm256_mul_pd(v, l.bc)));
      const __m256d in =
          _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(x, k.one, _CMP_GE_OQ),
                                      _mm256_cmp_pd(x, k.column_end, _CMP_LT_OQ)),
                        _mm256_and_pd(_mm256_cmp_pd(y, k.one, _CMP_GE_OQ),
                                      _mm256_cmp_pd(y, k.row_end, _CMP_LT_OQ)));
      // Held to 1 .. cols and 1 .. rows (NaN to 1: max takes its second
      // operand then) before the conversion, as the baseline holds them.
      const __m128i column = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(x, k.one), k.cols)),
                    row = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(y, k.one), k.rows));
      _mm_store_si128(reinterpret_cast<__m128i*>(pixels + kLanes * p),
                      _mm_add_epi32(_mm_sub_epi32(row, k.one_i),
                                    _mm_mullo_epi32(k.stride, _mm_sub_epi32(column, k.one_i))));
      _mm_store_si128(reinterpret_cast<__m128i*>(inside + kLanes * p), narrow(in));
    }
    // Their cells (looked up, or found from the pixels' values), 0 for a
    // point without evidence, and which have evidence.
    if (kCells) {
      for (int32_t i = 0; i < lanes; ++i) cells[i] = s.cells[pixels[i]];
    } else {
      for (int32_t i = 0; i < lanes; ++i) {
        const double* pixel = s.image + pixels[i];
        values[0][i] = pixel[0];
        values[1][i] = pixel[s.plane];
        values[2][i] = pixel[2 * s.plane];
      }
    }
    for (int32_t i = 0; i < lanes; i += kLanes) {
      const __m128i in = _mm_load_si128(reinterpret_cast<const __m128i*>(inside + i));
      __m128i cell, has;
      if (kCells) {
        cell = _mm_load_si128(reinterpret_cast<const __m128i*>(cells + i));
        has = _mm_and_si128(in, _mm_cmpgt_epi32(cell, k.minus_one));
      } else {
        __m256d has_bins;
        cell = cells_of(k, _mm256_load_pd(values[0] + i), _mm256_load_pd(values[1] + i),
                        _mm256_load_pd(values[2] + i),
                        _mm256_castsi256_pd(_mm256_cvtepi32_epi64(in)), &has_bins);
        has = narrow(has_bins);
      }
      _mm_store_si128(reinterpret_cast<__m128i*>(cells + i), _mm_and_si128(cell, has));
      _mm_store_si128(reinterpret_cast<__m128i*>(inside + i), has);
    }
    // The values, and the sums.
    for (int32_t i = 0; i < lanes; ++i) values[0][i] = s.share[cells[i]];
    const double* w = s.weights + kM * static_cast<int64_t>(first);
    for (int32_t p = 0; p < count; ++p, w += kM) {
      const __m256d has = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(
          _mm_load_si128(reinterpret_cast<const __m128i*>(inside + kLanes * p))));
      const __m256d value = _mm256_and_pd(has, _mm256_load_pd(values[0] + kLanes * p));
      for (int32_t m = 0; m < kM; ++m) {
        const __m256d weight = _mm256_broadcast_sd(w + m);
        sum[m] = _mm256_add_pd(sum[m], _mm256_mul_pd(weight, value));
        if (kEvidence)
          seen_sum[m] = _mm256_add_pd(seen_sum[m], _mm256_blendv_pd(minus_zero, weight, has));
      }
    }
  }
  for (int32_t m = 0; m < kM; ++m) {
    _mm256_storeu_pd(means[m], sum[m]);
    if (kEvidence) _mm256_storeu_pd(seen[m], seen_sum[m]);
  }
}

template <int32_t kM, bool kCells, bool kEvidence>
void region_run(const Sampling& s, const double* centres, const double* shapes, int32_t first,
                int32_t last, double* means, double* evidence) {
  const Splats k(s);
  for (int32_t n = first; n < last; n += kLanes) {
    Placing r[kLanes];
    for (int32_t lane = 0; lane < kLanes; ++lane) r[lane] = region_placing(centres, shapes, n + lane);
    double sums[kM][kLanes], seen[kM][kLanes];
    four_regions<kM, kCells, kEvidence>(s, k, r, sums, seen);
    for (int32_t lane = 0; lane < kLanes; ++lane)
      for (int32_t m = 0; m < kM; ++m) {
        means[m + kM * static_cast<int64_t>(n + lane)] = sums[m][lane];
        if (kEvidence) evidence[m + kM * static_cast<int64_t>(n + lane)] = seen[m][lane];
      }
  }
}

template <int32_t kM>
void region_run_rows(const Sampling& s, const double* centres, const double* shapes,
                     int32_t first, int32_t last, double* means, double* evidence) {
  if (s.cells && evidence)
    region_run<kM, true, true>(s, centres, shapes, first, last, means, evidence);
  else if (s.cells)
    region_run<kM, true, false>(s, centres, shapes, first, last, means, evidence);
  else if (evidence)
    region_run<kM, false, true>(s, centres, shapes, first, last, means, evidence);
  else
    region_run<kM, false, false>(s, centres, shapes, first, last, means, evidence);
}

}  // namespace

void fill_cells_avx2(const Sampling& s, int32_t first, int32_t last, int32_t* cells) {
  const Splats k(s);
  const int64_t end = s.rows * int64_t{last};
  const double* image = s.image;
  __m256d has;
  int64_t pixel = s.rows * int64_t{first};
  for (; pixel + kLanes <= end; pixel += kLanes) {
    const __m128i cell = cells_of(k, _mm256_loadu_pd(image + pixel),
                                  _mm256_loadu_pd(image + pixel + s.plane),
                                  _mm256_loadu_pd(image + pixel + 2 * s.plane), k.all, &has);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + pixel),
                     _mm_blendv_epi8(k.minus_one, cell, narrow(has)));
  }
  if (pixel < end) {
    const __m256i lanes =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLastLanes + kLanes - (end - pixel)));
    const __m256d valid = _mm256_castsi256_pd(lanes);
    const __m128i cell = cells_of(k, _mm256_maskload_pd(image + pixel, lanes),
                                  _mm256_maskload_pd(image + pixel + s.plane, lanes),
                                  _mm256_maskload_pd(image + pixel + 2 * s.plane, lanes), valid, &has);
    _mm_maskstore_epi32(cells + pixel, narrow(valid), _mm_blendv_epi8(k.minus_one, cell, narrow(has)));
  }
}

void region_run_avx2(const Sampling& s, const double* centres, const double* shapes,
                     int32_t first, int32_t last, double* means, double* evidence) {
  switch (s.M) {
    case 1: return region_run_rows<1>(s, centres, shapes, first, last, means, evidence);
    case 2: return region_run_rows<2>(s, centres, shapes, first, last, means, evidence);
    case 3: return region_run_rows<3>(s, centres, shapes, first, last, means, evidence);
    default: return region_run_rows<4>(s, centres, shapes, first, last, means, evidence);
  }
}

COLOURPF_AVX2_END

#endif
