/*
 * Runs weighted_moments on the widest vectors available: AVX2 where that path is built and the
 * processor supports it, otherwise SSE2 where built, otherwise one lane at a time, with the same
 * loops and the same bits in each case.
 */
#include "moments/weighted_moments.h"

#include "moments/weighted_moments_lanes.h"
#include "moments/weighted_moments_paths.h"

void weighted_moments_scalar(const double* S, const double* w, double* Smean, double* Pcov,
                             double* centred_states, int32_t d, int32_t N, int32_t P,
                             int32_t threads) {
  weighted_moments_lanes<ScalarLanes>(S, w, Smean, Pcov, centred_states, d, N, P, threads);
}

#if COLOURPF_MOMENTS_SSE2
void weighted_moments_sse2(const double* S, const double* w, double* Smean, double* Pcov,
                           double* centred_states, int32_t d, int32_t N, int32_t P,
                           int32_t threads) {
  weighted_moments_lanes<Sse2Lanes>(S, w, Smean, Pcov, centred_states, d, N, P, threads);
}
#endif

void weighted_moments(const double* S, const double* w, double* Smean, double* Pcov,
                      double* centred_states, int32_t d, int32_t N, int32_t P,
                      int32_t threads) {
#if COLOURPF_AVX2_PATHS
  // Asked at run time, because a build holding the AVX2 path may run on a processor without it;
  // the choice below is settled at build time.
  if (cpu_runs_avx2())
    return weighted_moments_avx2(S, w, Smean, Pcov, centred_states, d, N, P, threads);
#endif
#if COLOURPF_MOMENTS_SSE2
  weighted_moments_sse2(S, w, Smean, Pcov, centred_states, d, N, P, threads);
#else
  weighted_moments_scalar(S, w, Smean, Pcov, centred_states, d, N, P, threads);
#endif
}
