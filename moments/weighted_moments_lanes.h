// weighted_moments written once for vectors of lanes: each source of a code
// path supplies a Lanes type and instantiates weighted_moments_lanes<Lanes>.
//
// A lane is one sum: one row of Smean, or one row j of a column n of Pcov.
// Each lane takes its terms one at a time in particle order, so the number
// of lanes side by side never changes a bit of a result. Lanes of a Pcov
// tile above the diagonal (j < n) are summed too and thrown away: the copy of
// the lower triangle overwrites them.
//
// Lanes provides, for count in 1 ... width:
//   width, columns       lanes per vector; accumulators of a Pcov tile
//   Vec                  the vector type
//   zero(), splat(x)     +0.0 in every lane; x in every lane
//   load(p, count)       p[0 .. count-1], zeros above; reads nothing else
//   store(p, v, count)   writes the first count lanes to p[0 .. count-1]
//   add, sub, mul        lane by lane, each result rounded to double
//
// Everything here has internal linkage, so each source compiles it for the
// processor features of its own path.
#ifndef COLOURPF_WEIGHTED_MOMENTS_LANES_H
#define COLOURPF_WEIGHTED_MOMENTS_LANES_H

#include <cstddef>
#include <cstdint>

namespace {

inline int32_t smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// A count as a type, to pick the instance of a tile with that many vectors.
template <int value>
struct Count {};

template <int most, class Body>
inline void with_count(int32_t count, Body body) {
  if constexpr (most > 1) {
    if (count < most) return with_count<most - 1>(count, body);
  }
  body(Count<most>());
}

// Vectors of row sums of one set side by side, so that the additions of
// different rows overlap; the longest run of one row's sums is one pass.
constexpr int kMeanVectors = 4;

// Smean rows j0 ... j0 + rows - 1 of one set: vectors rows in all.
template <class L, int vectors>
void mean_rows(Count<vectors>, const double* S, const double* w, double* mean, int32_t d,
               int32_t N, int32_t j0, int32_t rows) {
  typename L::Vec sum[vectors];
  int32_t count[vectors];
  for (int b = 0; b < vectors; ++b) {
    sum[b] = L::zero();
    count[b] = smaller(L::width, rows - b * L::width);
  }
  for (int32_t k = 0; k < N; ++k) {
    const typename L::Vec weight = L::splat(w[k]);
    const double* state = S + static_cast<size_t>(d) * k + j0;
    for (int b = 0; b < vectors; ++b)
      sum[b] = L::add(sum[b], L::mul(weight, L::load(state + b * L::width, count[b])));
  }
  for (int b = 0; b < vectors; ++b) L::store(mean + j0 + b * L::width, sum[b], count[b]);
}

template <class L>
void set_means(const double* S, const double* w, double* mean, int32_t d, int32_t N) {
  for (int32_t j0 = 0; j0 < d; j0 += kMeanVectors * L::width) {
    const int32_t rows = smaller(kMeanVectors * L::width, d - j0);
    const int32_t vectors = (rows + L::width - 1) / L::width;
    with_count<kMeanVectors>(vectors, [&](auto v) {
      mean_rows<L>(v, S, w, mean, d, N, j0, rows);
    });
  }
}

template <class L>
void centre_states(const double* S, const double* mean, double* D, int32_t d, int32_t N) {
  for (int32_t k = 0; k < N; ++k) {
    const size_t column = static_cast<size_t>(d) * k;
    for (int32_t j0 = 0; j0 < d; j0 += L::width) {
      const int32_t rows = smaller(L::width, d - j0);
      L::store(D + column + j0,
               L::sub(L::load(S + column + j0, rows), L::load(mean + j0, rows)), rows);
    }
  }
}

// Particles per pass over the lower triangle: every tile sums one chunk of
// particles before the next chunk starts, so the chunk is read from the
// first-level cache by all tiles; between chunks the running sums wait in
// Pcov. About 16 KiB of states, and never so few particles that reloading
// the sums costs more than a small part of the work.
inline int32_t chunk_particles(int32_t d) {
  const int32_t fitting = 2048 / (d > 0 ? d : 1);
  return fitting > 16 ? fitting : 16;
}

// One tile of the lower triangle of one set: rows j0 ... j0 + rows - 1 of
// columns n0 ... n0 + columns - 1, over particles k0 ... k1 - 1, continuing
// the sums already in Pcov unless k0 is 0.
template <class L, int columns>
void covariance_tile(Count<columns>, const double* D, const double* w, double* cov,
                     int32_t d, int32_t k0, int32_t k1, int32_t j0, int32_t rows, int32_t n0) {
  double* out = cov + static_cast<size_t>(d) * n0 + j0;
  typename L::Vec sum[columns];
  for (int c = 0; c < columns; ++c)
    sum[c] = k0 == 0 ? L::zero() : L::load(out + static_cast<size_t>(d) * c, rows);
  for (int32_t k = k0; k < k1; ++k) {
    const double* state = D + static_cast<size_t>(d) * k;
    const typename L::Vec weighted = L::mul(L::splat(w[k]), L::load(state + j0, rows));
    for (int c = 0; c < columns; ++c)
      sum[c] = L::add(sum[c], L::mul(weighted, L::splat(state[n0 + c])));
  }
  for (int c = 0; c < columns; ++c) L::store(out + static_cast<size_t>(d) * c, sum[c], rows);
}

// Pcov[j,n] for n <= j of one set, from its centred states D.
template <class L>
void lower_triangle(const double* D, const double* w, double* cov, int32_t d, int32_t N) {
  const int32_t chunk = chunk_particles(d);
  int32_t k0 = 0;
  do {
    const int32_t k1 = N - k0 > chunk ? k0 + chunk : N;
    for (int32_t j0 = 0; j0 < d; j0 += L::width) {
      const int32_t rows = smaller(L::width, d - j0), last = j0 + rows;
      for (int32_t n0 = 0; n0 < last; n0 += L::columns)
        with_count<L::columns>(smaller(L::columns, last - n0), [&](auto c) {
          covariance_tile<L>(c, D, w, cov, d, k0, k1, j0, rows, n0);
        });
    }
    k0 = k1;
  } while (k0 < N);
}

inline void copy_lower_to_upper(double* cov, int32_t d) {
  for (int32_t t = 0; t + 1 < d; ++t)
    for (int32_t r = t + 1; r < d; ++r)
      cov[t + static_cast<size_t>(d) * r] = cov[r + static_cast<size_t>(d) * t];
}

template <class L>
void weighted_moments_lanes(const double* S, const double* w, double* Smean, double* Pcov,
                            double* centred_states, int32_t d, int32_t N, int32_t P) {
  const size_t states = static_cast<size_t>(d) * N, matrix = static_cast<size_t>(d) * d;
  for (int32_t s = 0; s < P; ++s) {
    const double* set = S + states * s;
    double* mean = Smean + static_cast<size_t>(d) * s;
    double* D = centred_states + states * s;
    double* cov = Pcov + matrix * s;
    set_means<L>(set, w, mean, d, N);
    centre_states<L>(set, mean, D, d, N);
    lower_triangle<L>(D, w, cov, d, N);
    copy_lower_to_upper(cov, d);
  }
}

}  // namespace

#endif
