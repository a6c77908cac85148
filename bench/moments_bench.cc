// weighted_moments (and its SSE2 path) against the plain loop, in
// covariance terms per nanosecond: d(d+1)/2 * N * P terms per call.
// Arguments: d, N, P.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "moments/weighted_moments.h"
#include "moments/weighted_moments_paths.h"

namespace {

// The sums written plainly, one element at a time.
void plain_moments(const double* S, const double* w, double* Smean, double* Pcov, double* D,
                   int32_t d, int32_t N, int32_t P, int32_t) {
  for (int32_t s = 0; s < P; ++s) {
    // Set s is a block of d x N values with element j of point k at j + d * k; for d = 7, N =
    // 1000, set 2 starts at 14000. Widening d first keeps the product out of 32-bit arithmetic.
    const double* X = S + static_cast<size_t>(d) * N * s;
    double* mean = Smean + static_cast<size_t>(d) * s;
    double* C = Pcov + static_cast<size_t>(d) * d * s;
    double* Y = D + static_cast<size_t>(d) * N * s;
    for (int32_t j = 0; j < d; ++j) {
      // The weighted sum is not divided by the weights' total, so it is the mean only as far as w
      // adds up to 1.
      double sum = 0.0;
      for (int32_t k = 0; k < N; ++k) sum += w[k] * X[j + static_cast<size_t>(d) * k];
      mean[j] = sum;
      // Needs the finished sum, and fills Y for the covariance loop below, which reads deviations
      // rather than X.
      for (int32_t k = 0; k < N; ++k)
        Y[j + static_cast<size_t>(d) * k] = X[j + static_cast<size_t>(d) * k] - sum;
    }
    // The matrix is symmetric, so each pair n <= j is summed once and written to both triangles:
    // for d = 4, 10 sums fill 16 elements.
    for (int32_t j = 0; j < d; ++j)
      for (int32_t n = 0; n <= j; ++n) {
        double sum = 0.0;
        for (int32_t k = 0; k < N; ++k)
          sum += (w[k] * Y[j + static_cast<size_t>(d) * k]) * Y[n + static_cast<size_t>(d) * k];
        C[j + static_cast<size_t>(d) * n] = C[n + static_cast<size_t>(d) * j] = sum;
      }
  }
}

typedef void Routine(const double*, const double*, double*, double*, double*, int32_t,
                     int32_t, int32_t, int32_t);

void called_routine(const double* S, const double* w, double* Smean, double* Pcov, double* D,
                    int32_t d, int32_t N, int32_t P, int32_t threads) {
  weighted_moments(S, w, Smean, Pcov, D, d, N, P, threads);
}

template <Routine* routine>
void moments(benchmark::State& state) {
  const int32_t d = static_cast<int32_t>(state.range(0)), N = static_cast<int32_t>(state.range(1)),
                P = static_cast<int32_t>(state.range(2));
  const int32_t threads = static_cast<int32_t>(state.range(3));
  const size_t states = static_cast<size_t>(d) * N * P;
  // Allocated once, outside the timed loop. The largest case, d = 16, N = 100000, P = 50, takes 80
  // million doubles each for S and D, 640 MB apiece.
  std::vector<double> S(states), w(N), Smean(static_cast<size_t>(d) * P),
      Pcov(static_cast<size_t>(d) * d * P), D(states);
  std::mt19937 rng(1);
  std::normal_distribution<double> normal;
  for (double& x : S) x = normal(rng);
  // Near 1 / N with a spread of a tenth of that, so the total is close to 1 but not exactly 1.
  for (double& x : w) x = 1.0 / N + 0.1 / N * normal(rng);
  for (auto _ : state) {
    routine(S.data(), w.data(), Smean.data(), Pcov.data(), D.data(), d, N, P, threads);
    benchmark::DoNotOptimize(Pcov.data());
    benchmark::ClobberMemory();
  }
  // Starting from 0.5 makes the whole product floating point, out of reach of int32_t overflow: d
  // = 7, N = 1000, P = 50 gives 28 * 50000 = 1.4 million.
  const double terms = 0.5 * d * (d + 1) * static_cast<double>(N) * P;
  // Shown as G/s: terms per nanosecond.
  state.counters["terms"] = benchmark::Counter(
      terms, benchmark::Counter::kIsIterationInvariantRate, benchmark::Counter::OneK::kIs1000);
}

void shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"d", "N", "P", "threads"});
  for (int64_t d : {2, 4, 7, 16})
    for (int64_t N : {100, 1000, 100000})
      for (int64_t P : {1, 50}) b->Args({d, N, P, 1});
  b->Unit(benchmark::kMicrosecond);
}

// Calls shared out among 1, 2, 4, 8 threads and, as 0, every processor this
// process may run on, timed by the wall clock; d = 4, N = 100 is too small
// to share.
void thread_shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"d", "N", "P", "threads"});
  for (int64_t threads : {1, 2, 4, 8, 0}) {
    b->Args({7, 1000, 100, threads});
    b->Args({16, 100000, 1, threads});
  }
  b->Args({4, 100, 1, 1});
  b->Args({4, 100, 1, 0});
  // By default the rates divide by the main thread's CPU time, which would leave out what helper
  // threads compute.
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

}  // namespace

BENCHMARK_TEMPLATE(moments, called_routine)->Apply(shapes);
BENCHMARK_TEMPLATE(moments, called_routine)->Apply(thread_shapes);
#if COLOURPF_MOMENTS_SSE2
BENCHMARK_TEMPLATE(moments, weighted_moments_sse2)->Apply(shapes);
#endif
// plain_moments ignores its thread count, so it is registered for the one-thread shapes alone.
BENCHMARK_TEMPLATE(moments, plain_moments)->Apply(shapes);

BENCHMARK_MAIN();
