// The four-lane path of weighted_moments, built for AVX2 (see
// common/cpu_paths.h); weighted_moments calls it only where
// cpu_runs_avx2().
#include "moments/weighted_moments_paths.h"

#if COLOURPF_AVX2_PATHS

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "common/threads.h"

// The lanes header is included after this line so that its templates are compiled for AVX2 as
// well. The headers it shares with this source come before, which keeps their code out of the
// region.
COLOURPF_AVX2_BEGIN

#include "moments/weighted_moments_lanes.h"

namespace {

// The last 1 to 4 lanes: the four entries from kLastLanes + count.
const int64_t kLastLanes[8] = {0, 0, 0, 0, -1, -1, -1, -1};

// Sets of two or three rows go on to Sse2Lanes, since four lanes would read past a particle's
// states.
struct Avx2Lanes {
  static constexpr int32_t width = 4;
  static constexpr int columns = 8;
  typedef __m256d Vec;
  typedef Sse2Lanes Narrower;
  static Vec zero() { return _mm256_setzero_pd(); }
  static Vec splat(double x) { return _mm256_set1_pd(x); }
  static Vec load(const double* p) { return _mm256_loadu_pd(p); }
  static void store(double* p, Vec v) { _mm256_storeu_pd(p, v); }
  // With count = 1 the mask is entries 1 to 4 of kLastLanes, 0, 0, 0, -1, so only p[3] is written.
  // That happens for d = 5, whose second vector starts at row 1 and owns row 4 alone.
  static void store_last(double* p, Vec v, int32_t count) {
    const __m256i lanes =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLastLanes + count));
    _mm256_maskstore_pd(p, lanes, v);
  }
  // Addition and multiplication stay separate: a fused step would leave the product unrounded and
  // could change the last bit against the other paths.
  static Vec add(Vec a, Vec b) { return _mm256_add_pd(a, b); }
  static Vec sub(Vec a, Vec b) { return _mm256_sub_pd(a, b); }
  static Vec mul(Vec a, Vec b) { return _mm256_mul_pd(a, b); }
};

}  // namespace

void weighted_moments_avx2(const double* S, const double* w, double* Smean, double* Pcov,
                           double* centred_states, int32_t d, int32_t N, int32_t P,
                           int32_t threads) {
  weighted_moments_lanes<Avx2Lanes>(S, w, Smean, Pcov, centred_states, d, N, P, threads);
}

COLOURPF_AVX2_END

#endif
