// The code paths of weighted_moments. Each gives exactly the same results;
// weighted_moments takes the widest one the processor runs, and the tests
// hold every path the build has against the plain loop.
#ifndef COLOURPF_WEIGHTED_MOMENTS_PATHS_H
#define COLOURPF_WEIGHTED_MOMENTS_PATHS_H

#include <cstdint>

#include "common/cpu_paths.h"

// Two lanes of SSE2, which every x86-64 processor has.
#if defined(__x86_64__) || defined(_M_X64)
#define COLOURPF_MOMENTS_SSE2 1
#endif

// One lane: any processor.
void weighted_moments_scalar(const double* S, const double* w, double* Smean,
                             double* Pcov, double* centred_states, int32_t d,
                             int32_t N, int32_t P, int32_t threads);

#if COLOURPF_MOMENTS_SSE2
void weighted_moments_sse2(const double* S, const double* w, double* Smean,
                           double* Pcov, double* centred_states, int32_t d,
                           int32_t N, int32_t P, int32_t threads);
#endif

#if COLOURPF_AVX2_PATHS
// Four lanes of AVX2 (weighted_moments_avx2.cc): only where cpu_runs_avx2().
void weighted_moments_avx2(const double* S, const double* w, double* Smean,
                           double* Pcov, double* centred_states, int32_t d,
                           int32_t N, int32_t P, int32_t threads);
#endif

#endif
