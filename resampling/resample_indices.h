// Resampling indices from particle weights.
#ifndef COLOURPF_RESAMPLE_INDICES_H
#define COLOURPF_RESAMPLE_INDICES_H

#include <cstdint>

// A source of draws: writes the next count values of a generator, integers
// from 0 to RAND_MAX, to draws[0..count-1]. The module's source is
// rand_sequence (the C library's rand()); tests give fixed draws.
typedef void (*DrawSource)(int* draws, int32_t count);

// The scale exponent s of resample_indices' weights: -e for the exponent e
// of the largest finite |p_k| (which is f 2^e with f in [0.5, 1)), or 0
// when no p_k is finite and non-zero; -1024 <= s <= 1073. Weights taken
// times 2^k, exactly, give s - k.
int weight_scale_exponent(const double* p, int32_t n);

// Multinomial resampling of the n weights p[0..n-1]: writes to indice[0..n-1]
// n indices from 1 to n (as doubles), non-decreasing, each one particle i
// with probability p[i-1] / sum(p), independently.
//
// Takes exactly n + 1 draws r_0 .. r_n from draw, in order, and turns each
// into the log term e = -log((r + 1) / (RAND_MAX + 2.0)), finite and
// positive. The weights are taken as p_k 2^s with s =
// weight_scale_exponent(p, n), which puts the largest finite one in
// [0.5, 1): totals of any positive finite weights then neither overflow
// nor vanish, weights that differ by a power of two (exactly) give the same
// indices from the same draws, and where the scaled weights stay normal the
// scaling is exact and changes no index. Then, in three passes in index
// order:
//   1. W_k = W_{k-1} + p_k 2^s (the product rounded once) and
//      U_k = U_{k-1} + e_k (W_{-1} = U_{-1} = 0), stored in weight_totals
//      and variate_totals; T = U_{n-1} + e_n.
//   2. The scaled totals Wh_k = W_k * (1 / W_{n-1}) and
//      Uh_k = U_k * (1 / T), each reciprocal formed once: the scaled weight
//      totals end at 1 and the scaled variate totals are the order
//      statistics of n uniforms on (0, 1).
//   3. With i = j = 0, while j < n: if Wh_i > Uh_j (NaN compares as not
//      greater) or i = n - 1, indice[j++] = i + 1; else ++i.
// So particle i is returned once for every scaled variate total at or above
// the scaled weight total before it and below its own; a weight of 0 owns
// an empty stretch. Weights are not tested: when all are 0 every index is n,
// and so it is when one is infinite or NaN (the scaled totals are then 0
// before it and NaN from it on).
//
// weight_totals and variate_totals are scratch of n doubles each, holding
// the running totals W_k and U_k on return (the scaled ones are formed as
// the merge reads them, and never stored). variate_totals may also be
// indice itself, which saves the host a block: each variate total is read
// before its output is written. p is only read. For n <= 0 nothing is drawn
// and nothing written. Allocates nothing.
void resample_indices(const double* p, double* weight_totals,
                      double* variate_totals, double* indice, int32_t n,
                      DrawSource draw);

#endif
