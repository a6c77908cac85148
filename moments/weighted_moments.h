// Weighted mean and covariance of sets of weighted particles.
#ifndef COLOURPF_WEIGHTED_MOMENTS_H
#define COLOURPF_WEIGHTED_MOMENTS_H

#include <cstdint>

// P sets of N particles of d components each, column-major: component j of
// particle k in set s is S[j + d*k + d*N*s]. All sets share the N weights w.
// For each set, with D the centred states:
//
//   Smean[j + d*s]         = sum over k of w[k]*S[j,k]
//   D[j,k]                 = S[j,k] - Smean[j + d*s]
//   Pcov[j + d*n + d*d*s]  = sum over k of (w[k]*D[j,k])*D[n,k]   (n <= j)
//   Pcov[n + d*j + d*d*s]  = Pcov[j + d*n + d*d*s]                (a copy)
//
// Every sum starts at +0.0 and adds its terms one at a time for k = 0 ... N-1,
// each product rounded to double first. The weights are used as they are: no
// normalisation, no bias correction. Infinities and NaNs pass through.
//
// Smean (d*P values) and Pcov (d*d*P values) are written in full; their
// contents on entry do not matter. centred_states (d*N*P values) is scratch:
// it is written with D and never read before. S and w are never written, and
// with N = 0 they are not read either. The five blocks must not overlap, and
// d*N*P and d*d*P must fit a 32-bit signed count.
//
// A large call shares out its sets, or for one set its independent sums,
// among up to threads threads (common/threads.h; kConfiguredThreads for
// the configured count, 1 for the calling thread alone), with the same
// results to the bit. Allocates nothing but the helper threads it may
// start.
void weighted_moments(const double* S, const double* w, double* Smean,
                      double* Pcov, double* centred_states, int32_t d,
                      int32_t N, int32_t P, int32_t threads = 1);

#endif
