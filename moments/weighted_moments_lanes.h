// weighted_moments written once for vectors of lanes. A code path supplies a
// Lanes type and instantiates weighted_moments_lanes<Lanes>.
//
// A lane is one sum: one row of Smean, or one row j of a column n of Pcov.
// Each lane takes its terms one at a time in particle order, so the number
// of lanes side by side never changes a bit of a result.
//
// Rows go in vectors of width lanes. When width does not divide d, the last
// vector starts at d - width and overlaps the one before: the shared rows
// are summed twice, to the same bits. A Pcov tile also sums the lanes above
// the diagonal (j < n) and throws them away: the copy of the lower triangle
// overwrites them. Sets of fewer than width rows go to the next narrower
// Lanes, so a vector never reaches past its particle's states.
//
// Lanes provides:
//   width, columns      lanes per vector; accumulators of a Pcov tile
//   Vec, Narrower       the vector type; the Lanes of half the width
//   zero(), splat(x)    +0.0 in every lane; x in every lane
//   load(p), store(p,v) width values from or to p[0 .. width-1]
//   store_last(p,v,c)   only the last c lanes, to p[width-c .. width-1]
//   add, sub, mul       lane by lane, each result rounded to double
//
// Everything here has internal linkage, so each source compiles it for the
// processor features of its own path (common/cpu_paths.h).
#ifndef COLOURPF_WEIGHTED_MOMENTS_LANES_H
#define COLOURPF_WEIGHTED_MOMENTS_LANES_H

#include <cstddef>
#include <cstdint>

#include "common/threads.h"
#include "moments/weighted_moments_paths.h"

#if COLOURPF_MOMENTS_SSE2
#include <emmintrin.h>
#endif

namespace {

struct ScalarLanes {
  static constexpr int32_t width = 1;
  static constexpr int columns = 8;
  typedef double Vec;
  typedef ScalarLanes Narrower;
  static Vec zero() { return 0.0; }
  static Vec splat(double x) { return x; }
  static Vec load(const double* p) { return *p; }
  static void store(double* p, Vec v) { *p = v; }
  static void store_last(double* p, Vec v, int32_t) { *p = v; }
  static Vec add(Vec a, Vec b) { return a + b; }
  static Vec sub(Vec a, Vec b) { return a - b; }
  static Vec mul(Vec a, Vec b) { return a * b; }
};

#if COLOURPF_MOMENTS_SSE2
struct Sse2Lanes {
  static constexpr int32_t width = 2;
  static constexpr int columns = 8;
  typedef __m128d Vec;
  typedef ScalarLanes Narrower;
  static Vec zero() { return _mm_setzero_pd(); }
  static Vec splat(double x) { return _mm_set1_pd(x); }
  static Vec load(const double* p) { return _mm_loadu_pd(p); }
  static void store(double* p, Vec v) { _mm_storeu_pd(p, v); }
  static void store_last(double* p, Vec v, int32_t) { _mm_storeh_pd(p + 1, v); }
  static Vec add(Vec a, Vec b) { return _mm_add_pd(a, b); }
  static Vec sub(Vec a, Vec b) { return _mm_sub_pd(a, b); }
  static Vec mul(Vec a, Vec b) { return _mm_mul_pd(a, b); }
};
#endif

// Loops over the vectors of a tile run unrolled, so that its running sums
// stay in registers at every optimisation level.
#if defined(__GNUC__)
#define MOMENTS_UNROLLED _Pragma("GCC unroll 16")
#else
#define MOMENTS_UNROLLED
#endif

constexpr int32_t smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// The first row of the vector that covers rows from j on: j itself, or
// d - width for the last, overlapping vector.
template <class L>
constexpr int32_t vector_start(int32_t j, int32_t d) {
  return smaller(j, d - L::width);
}

template <class L>
constexpr int32_t row_vectors(int32_t d) {
  return (d + L::width - 1) / L::width;
}

// A count as a type, to pick the instance of a tile with that many vectors.
template <int value>
struct Count {};

// Calls body(Count<count>()) for a count from least to most.
template <int most, int least = 1, class Body>
inline void with_count(int32_t count, Body body) {
  if constexpr (most > least) {
    if (count < most) return with_count<most - 1, least>(count, body);
  }
  body(Count<most>());
}

// Vectors of Smean rows summed side by side, so that the additions of
// different rows overlap in time. When the rows of one set fill fewer
// vectors, those of the next sets join them.
constexpr int kMeanVectors = 4;

// The Smean rows of vectors vectors: vector b sums the states from[b] of
// each particle into to[b].
template <class L, int vectors>
void mean_vectors(Count<vectors>, const double* const* from, double* const* to,
                  const double* w, int32_t d, int32_t N) {
  typename L::Vec sum[vectors];
  MOMENTS_UNROLLED
  for (int b = 0; b < vectors; ++b) sum[b] = L::zero();
  for (int32_t k = 0; k < N; ++k) {
    const typename L::Vec weight = L::splat(w[k]);
    const size_t column = static_cast<size_t>(d) * k;
    MOMENTS_UNROLLED
    for (int b = 0; b < vectors; ++b)
      sum[b] = L::add(sum[b], L::mul(weight, L::load(from[b] + column)));
  }
  MOMENTS_UNROLLED
  for (int b = 0; b < vectors; ++b) L::store(to[b], sum[b]);
}

// Smean of the sets sets of states at S, to mean.
template <class L>
void group_means(const double* S, const double* w, double* mean, int32_t d, int32_t N,
                 int32_t sets) {
  const double* from[kMeanVectors];
  double* to[kMeanVectors];
  int count = 0;
  for (int32_t s = 0; s < sets; ++s)
    for (int32_t j = 0; j < d; j += L::width) {
      const int32_t start = vector_start<L>(j, d);
      from[count] = S + static_cast<size_t>(d) * N * s + start;
      to[count] = mean + static_cast<size_t>(d) * s + start;
      if (++count == kMeanVectors) {
        mean_vectors<L>(Count<kMeanVectors>(), from, to, w, d, N);
        count = 0;
      }
    }
  if (count > 0)
    with_count<kMeanVectors>(count, [&](auto v) { mean_vectors<L>(v, from, to, w, d, N); });
}

// D = S - mean for the rows of vectors vectors from j0 on, the means held
// in registers.
template <class L, int vectors>
void centre_vectors(Count<vectors>, const double* S, const double* mean, double* D, int32_t d,
                    int32_t N, int32_t j0) {
  int32_t start[vectors];
  typename L::Vec row_mean[vectors];
  MOMENTS_UNROLLED
  for (int b = 0; b < vectors; ++b) {
    start[b] = vector_start<L>(j0 + b * L::width, d);
    row_mean[b] = L::load(mean + start[b]);
  }
  for (int32_t k = 0; k < N; ++k) {
    const size_t column = static_cast<size_t>(d) * k;
    MOMENTS_UNROLLED
    for (int b = 0; b < vectors; ++b)
      L::store(D + column + start[b], L::sub(L::load(S + column + start[b]), row_mean[b]));
  }
}

template <class L>
void centre_states(const double* S, const double* mean, double* D, int32_t d, int32_t N) {
  for (int32_t j0 = 0; j0 < d; j0 += kMeanVectors * L::width) {
    const int32_t rows = smaller(kMeanVectors * L::width, d - j0);
    with_count<kMeanVectors>(row_vectors<L>(rows), [&](auto v) {
      centre_vectors<L>(v, S, mean, D, d, N, j0);
    });
  }
}

// Particles per pass over the lower triangle: every tile sums one chunk of
// particles before the next chunk starts, so the chunk is read from the
// first-level cache by all tiles; between chunks the running sums wait in
// Pcov. About 16 KiB of states, and never so few particles that reloading
// the sums costs more than a small part of the work.
inline int32_t chunk_particles(int32_t d) {
  const int32_t fitting = 2048 / d;
  return fitting > 16 ? fitting : 16;
}

// One tile of the lower triangle of one set: the vector of rows from j0 on
// in columns n0 ... n0 + columns - 1, over particles k0 ... k1 - 1,
// continuing the sums already in Pcov unless k0 is 0. Only the last owned
// lanes are stored, so that an overlapping vector leaves the rows of the
// vector before it alone.
template <class L, int columns>
void covariance_tile(Count<columns>, const double* D, const double* w, double* cov, int32_t d,
                     int32_t k0, int32_t k1, int32_t j0, int32_t owned, int32_t n0) {
  double* out = cov + static_cast<size_t>(d) * n0 + j0;
  typename L::Vec sum[columns];
  MOMENTS_UNROLLED
  for (int c = 0; c < columns; ++c)
    sum[c] = k0 == 0 ? L::zero() : L::load(out + static_cast<size_t>(d) * c);
  for (int32_t k = k0; k < k1; ++k) {
    const double* state = D + static_cast<size_t>(d) * k;
    const typename L::Vec weighted = L::mul(L::splat(w[k]), L::load(state + j0));
    MOMENTS_UNROLLED
    for (int c = 0; c < columns; ++c)
      sum[c] = L::add(sum[c], L::mul(weighted, L::splat(state[n0 + c])));
  }
  MOMENTS_UNROLLED
  for (int c = 0; c < columns; ++c) {
    if (owned == L::width)
      L::store(out + static_cast<size_t>(d) * c, sum[c]);
    else
      L::store_last(out + static_cast<size_t>(d) * c, sum[c], owned);
  }
}

// The running sums of the lower triangle of a set of d rows: the vector
// from row j reaches the diagonal in column j + width - 1.
template <class L>
constexpr int32_t triangle_sums(int32_t d) {
  int32_t sums = 0;
  for (int32_t r = 0; r < row_vectors<L>(d); ++r)
    sums += vector_start<L>(r * L::width, d) + L::width;
  return sums;
}

// Sets this small keep all the sums of their lower triangle in registers.
constexpr int32_t kRegisterSums = 12;

template <class L>
constexpr int32_t largest_small_set() {
  int32_t d = L::width;
  while (triangle_sums<L>(d + 1) <= kRegisterSums) ++d;
  return d;
}

// Particles a small set centres ahead of its sums: their centred states are
// read back from the cache, not from stores still on their way to it.
constexpr int32_t kCentredAhead = 8;

// A small set: one pass over the particles, centring them a few ahead of
// adding them to every sum of the lower triangle.
template <class L, int d>
void small_centred_lower_triangle(Count<d>, const double* S, const double* w,
                                  const double* mean, double* D, double* cov, int32_t N) {
  constexpr int vectors = row_vectors<L>(d);
  auto centre = [&](int32_t k0, int32_t k1) {
    const size_t first = static_cast<size_t>(d) * k0;
    centre_vectors<L>(Count<vectors>(), S + first, mean, D + first, d, k1 - k0, 0);
  };
  int32_t start[vectors], reach[vectors];
  typename L::Vec sum[vectors][d];
  MOMENTS_UNROLLED
  for (int r = 0; r < vectors; ++r) {
    start[r] = vector_start<L>(r * L::width, d);
    reach[r] = start[r] + L::width;
    MOMENTS_UNROLLED
    for (int n = 0; n < d; ++n) sum[r][n] = L::zero();
  }
  centre(0, smaller(kCentredAhead, N));
  for (int32_t k0 = 0, k1; k0 < N; k0 = k1) {
    k1 = N - k0 > kCentredAhead ? k0 + kCentredAhead : N;
    centre(k1, N - k1 > kCentredAhead ? k1 + kCentredAhead : N);
    for (int32_t k = k0; k < k1; ++k) {
      const double* state = D + static_cast<size_t>(d) * k;
      const typename L::Vec weight = L::splat(w[k]);
      typename L::Vec weighted[vectors];
      MOMENTS_UNROLLED
      for (int r = 0; r < vectors; ++r) weighted[r] = L::mul(weight, L::load(state + start[r]));
      MOMENTS_UNROLLED
      for (int n = 0; n < d; ++n) {
        const typename L::Vec deviation = L::splat(state[n]);
        MOMENTS_UNROLLED
        for (int r = 0; r < vectors; ++r)
          if (n < reach[r]) sum[r][n] = L::add(sum[r][n], L::mul(weighted[r], deviation));
      }
    }
  }
  MOMENTS_UNROLLED
  for (int r = 0; r < vectors; ++r) {
    const int32_t owned = reach[r] - r * L::width;
    MOMENTS_UNROLLED
    for (int n = 0; n < reach[r]; ++n) {
      if (owned == L::width)
        L::store(cov + start[r] + d * n, sum[r][n]);
      else
        L::store_last(cov + start[r] + d * n, sum[r][n], owned);
    }
  }
}

// The centred states D of one set and the lower triangle of its Pcov,
// Pcov[j,n] for n <= j. Beyond the small sets, each chunk of particles is
// centred and then summed tile by tile while its centred states are in the
// first-level cache.
template <class L>
void centred_lower_triangle(const double* S, const double* w, const double* mean, double* D,
                            double* cov, int32_t d, int32_t N) {
  if (d <= largest_small_set<L>())
    return with_count<largest_small_set<L>(), L::width>(d, [&](auto rows) {
      small_centred_lower_triangle<L>(rows, S, w, mean, D, cov, N);
    });
  const int32_t chunk = chunk_particles(d);
  int32_t k0 = 0;
  do {
    const int32_t k1 = N - k0 > chunk ? k0 + chunk : N;
    const size_t first = static_cast<size_t>(d) * k0;
    centre_states<L>(S + first, mean, D + first, d, k1 - k0);
    for (int32_t j = 0; j < d; j += L::width) {
      const int32_t j0 = vector_start<L>(j, d), owned = j0 + L::width - j;
      const int32_t last = j0 + L::width;  // columns 0 ... last - 1 reach the diagonal
      for (int32_t n0 = 0; n0 < last; n0 += L::columns)
        with_count<L::columns>(smaller(L::columns, last - n0), [&](auto c) {
          covariance_tile<L>(c, D, w, cov, d, k0, k1, j0, owned, n0);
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

// The sets s0 .. s1 - 1, in groups whose rows fill the vectors of the
// means.
template <class L>
void set_range_moments(const double* S, const double* w, double* Smean, double* Pcov,
                       double* centred_states, int32_t d, int32_t N, int32_t s0, int32_t s1,
                       int32_t group) {
  const size_t states = static_cast<size_t>(d) * N, matrix = static_cast<size_t>(d) * d;
  for (int32_t sets; s0 < s1; s0 += sets) {
    sets = smaller(group, s1 - s0);
    group_means<L>(S + states * s0, w, Smean + static_cast<size_t>(d) * s0, d, N, sets);
    for (int32_t s = s0; s < s0 + sets; ++s) {
      double* cov = Pcov + matrix * s;
      centred_lower_triangle<L>(S + states * s, w, Smean + static_cast<size_t>(d) * s,
                                centred_states + states * s, cov, d, N);
      copy_lower_to_upper(cov, d);
    }
  }
}

// Terms a helper thread should get at least, so that waking it pays: some
// 30 to 60 microseconds of sums.
constexpr double kTermsPerThread = 65536;

// Parts of the sets per thread: enough that a thread held up by other work
// leaves its share to the others.
constexpr int32_t kSetPartsPerThread = 4;

// The Smean rows of up to kMeanVectors vectors from row vector r0 on,
// summed side by side in a block of its own; only the rows these vectors
// own (not those an overlapping last vector shares with the one before it)
// go to mean.
template <class L>
void owned_mean_rows(const double* S, const double* w, double* mean, int32_t d, int32_t N,
                     int32_t r0) {
  const int32_t vectors = smaller(kMeanVectors, row_vectors<L>(d) - r0);
  double block[kMeanVectors * L::width];
  const double* from[kMeanVectors];
  double* to[kMeanVectors];
  for (int32_t b = 0; b < vectors; ++b) {
    from[b] = S + vector_start<L>((r0 + b) * L::width, d);
    to[b] = block + b * L::width;
  }
  with_count<kMeanVectors>(vectors, [&](auto v) { mean_vectors<L>(v, from, to, w, d, N); });
  for (int32_t b = 0; b < vectors; ++b) {
    const int32_t j = (r0 + b) * L::width, start = vector_start<L>(j, d);
    for (int32_t row = j; row < start + L::width; ++row)
      mean[row] = block[b * L::width + row - start];
  }
}

// covariance_tile over all particles, with the deviations formed from the
// states and the means as it goes: S[j,k] - mean[j] is the centred state
// to the bit, so the sums are the same, and the tile needs no centred
// state written before it.
template <class L, int columns>
void covariance_tile_of_states(Count<columns>, const double* S, const double* mean,
                               const double* w, double* cov, int32_t d, int32_t N, int32_t j0,
                               int32_t owned, int32_t n0) {
  double* out = cov + static_cast<size_t>(d) * n0 + j0;
  const typename L::Vec row_mean = L::load(mean + j0);
  double column_mean[columns];
  typename L::Vec sum[columns];
  MOMENTS_UNROLLED
  for (int c = 0; c < columns; ++c) {
    column_mean[c] = mean[n0 + c];
    sum[c] = L::zero();
  }
  for (int32_t k = 0; k < N; ++k) {
    const double* state = S + static_cast<size_t>(d) * k;
    const typename L::Vec weighted =
        L::mul(L::splat(w[k]), L::sub(L::load(state + j0), row_mean));
    MOMENTS_UNROLLED
    for (int c = 0; c < columns; ++c)
      sum[c] = L::add(sum[c], L::mul(weighted, L::splat(state[n0 + c] - column_mean[c])));
  }
  MOMENTS_UNROLLED
  for (int c = 0; c < columns; ++c) {
    if (owned == L::width)
      L::store(out + static_cast<size_t>(d) * c, sum[c]);
    else
      L::store_last(out + static_cast<size_t>(d) * c, sum[c], owned);
  }
}

// One set whose independent sums are shared out among workers threads, in
// two rounds: first the Smean rows, in blocks of row vectors; then pieces
// of the tiles of the lower triangle (a few columns of one vector of rows,
// each summed over all particles) and, beside them, the centring of chunks
// of particles into D.
template <class L>
void shared_set_moments(const double* S, const double* w, double* Smean, double* Pcov,
                        double* D, int32_t d, int32_t N, int32_t workers) {
  const int32_t vectors = row_vectors<L>(d);
  const int32_t blocks = (vectors + kMeanVectors - 1) / kMeanVectors;
  for_each_item(blocks, workers, [&](int32_t b) {
    owned_mean_rows<L>(S, w, Smean, d, N, b * kMeanVectors);
  });

  // The vector from row r * width reaches the diagonal in column last(r) - 1.
  auto last = [&](int32_t r) { return vector_start<L>(r * L::width, d) + L::width; };
  int32_t columns = 0;
  for (int32_t r = 0; r < vectors; ++r) columns += last(r);
  const int32_t piece = smaller(L::columns, (columns + workers - 1) / workers);
  int32_t pieces = 0;
  for (int32_t r = 0; r < vectors; ++r) pieces += (last(r) + piece - 1) / piece;
  const int32_t chunks = smaller(N, workers);
  for_each_item(pieces + chunks, workers, [&](int32_t item) {
    if (item >= pieces) {
      const int32_t c = item - pieces;
      const int32_t k0 = static_cast<int32_t>(int64_t{N} * c / chunks);
      const int32_t k1 = static_cast<int32_t>(int64_t{N} * (c + 1) / chunks);
      const size_t first = static_cast<size_t>(d) * k0;
      return centre_states<L>(S + first, Smean, D + first, d, k1 - k0);
    }
    int32_t r = 0;
    for (int32_t in_row; item >= (in_row = (last(r) + piece - 1) / piece); ++r) item -= in_row;
    const int32_t j = r * L::width, j0 = vector_start<L>(j, d), owned = j0 + L::width - j;
    const int32_t n0 = item * piece;
    with_count<L::columns>(smaller(piece, last(r) - n0), [&](auto c) {
      covariance_tile_of_states<L>(c, S, Smean, w, Pcov, d, N, j0, owned, n0);
    });
  });
  copy_lower_to_upper(Pcov, d);
}

template <class L>
void weighted_moments_lanes(const double* S, const double* w, double* Smean, double* Pcov,
                            double* centred_states, int32_t d, int32_t N, int32_t P,
                            int32_t threads) {
  if (d == 0) return;
  if constexpr (L::width > 1) {
    if (d < L::width)
      return weighted_moments_lanes<typename L::Narrower>(S, w, Smean, Pcov, centred_states,
                                                          d, N, P, threads);
  }
  const int32_t vectors = row_vectors<L>(d);
  const int32_t group = vectors < kMeanVectors ? kMeanVectors / vectors : 1;
  const double terms = (0.5 * d * (d + 1) + 2.0 * d) * N * P;
  if (P == 1) {
    const int32_t most = smaller(vectors * L::columns, N);
    const int32_t workers = threads_for(terms, kTermsPerThread, most, threads);
    if (workers > 1)
      return shared_set_moments<L>(S, w, Smean, Pcov, centred_states, d, N, workers);
  }
  // Sets in parts of whole groups, claimed by the threads in turn.
  const int32_t groups = (P + group - 1) / group;
  const int32_t workers = threads_for(terms, kTermsPerThread, groups, threads);
  for_each_run(groups, workers, kSetPartsPerThread, [&](int32_t g0, int32_t g1) {
    set_range_moments<L>(S, w, Smean, Pcov, centred_states, d, N, g0 * group,
                         smaller(g1 * group, P), group);
  });
}

}  // namespace

#endif
