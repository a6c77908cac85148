#include "moments/weighted_moments.h"

#include "moments/weighted_moments_lanes.h"
#include "moments/weighted_moments_paths.h"

#if COLOURPF_MOMENTS_SSE2
#include <emmintrin.h>
#endif

namespace {

struct ScalarLanes {
  static constexpr int32_t width = 1;
  static constexpr int columns = 8;
  typedef double Vec;
  static Vec zero() { return 0.0; }
  static Vec splat(double x) { return x; }
  static Vec load(const double* p, int32_t) { return *p; }
  static void store(double* p, Vec v, int32_t) { *p = v; }
  static Vec add(Vec a, Vec b) { return a + b; }
  static Vec sub(Vec a, Vec b) { return a - b; }
  static Vec mul(Vec a, Vec b) { return a * b; }
};

#if COLOURPF_MOMENTS_SSE2
struct Sse2Lanes {
  static constexpr int32_t width = 2;
  static constexpr int columns = 8;
  typedef __m128d Vec;
  static Vec zero() { return _mm_setzero_pd(); }
  static Vec splat(double x) { return _mm_set1_pd(x); }
  static Vec load(const double* p, int32_t count) {
    return count == 2 ? _mm_loadu_pd(p) : _mm_load_sd(p);
  }
  static void store(double* p, Vec v, int32_t count) {
    if (count == 2)
      _mm_storeu_pd(p, v);
    else
      _mm_store_sd(p, v);
  }
  static Vec add(Vec a, Vec b) { return _mm_add_pd(a, b); }
  static Vec sub(Vec a, Vec b) { return _mm_sub_pd(a, b); }
  static Vec mul(Vec a, Vec b) { return _mm_mul_pd(a, b); }
};
#endif

}  // namespace

void weighted_moments_scalar(const double* S, const double* w, double* Smean, double* Pcov,
                             double* centred_states, int32_t d, int32_t N, int32_t P) {
  weighted_moments_lanes<ScalarLanes>(S, w, Smean, Pcov, centred_states, d, N, P);
}

#if COLOURPF_MOMENTS_SSE2
void weighted_moments_sse2(const double* S, const double* w, double* Smean, double* Pcov,
                           double* centred_states, int32_t d, int32_t N, int32_t P) {
  weighted_moments_lanes<Sse2Lanes>(S, w, Smean, Pcov, centred_states, d, N, P);
}
#endif

void weighted_moments(const double* S, const double* w, double* Smean, double* Pcov,
                      double* centred_states, int32_t d, int32_t N, int32_t P) {
#if COLOURPF_MOMENTS_AVX2
  if (weighted_moments_avx2_runs())
    return weighted_moments_avx2(S, w, Smean, Pcov, centred_states, d, N, P);
#endif
#if COLOURPF_MOMENTS_SSE2
  weighted_moments_sse2(S, w, Smean, Pcov, centred_states, d, N, P);
#else
  weighted_moments_scalar(S, w, Smean, Pcov, centred_states, d, N, P);
#endif
}
