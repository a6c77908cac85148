// resample_indices for 100, 10^4 and 10^6 particles, in nanoseconds per
// particle: with the module's draws (rand_sequence), with one std::rand()
// call per draw, and the draws alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "resampling/rand_sequence.h"
#include "resampling/resample_indices.h"

namespace {

void rand_per_call(int* draws, int32_t count) {
  for (int32_t k = 0; k < count; ++k) draws[k] = std::rand();
}

// Time per particle, shown with its unit (e.g. 14.3ns).
void per_particle(benchmark::State& state, int64_t n) {
  // The rate n * iterations / time, inverted into time per particle: 10000 particles in 143
  // microseconds give 14.3ns.
  state.counters["per_particle"] = benchmark::Counter(
      static_cast<double>(n),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void resample(benchmark::State& state, DrawSource draw) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<double> p(n), weight_totals(n), variate_totals(n), indice(n);
  // Evaluated left to right: k = 1 gives 919 and so 0.919, k = 1000 gives 0 again. 7919 shares no
  // factor with 1000, so each full block of 1000 holds every step from 0 to 0.999 once, one of
  // them 0. The weights are not scaled to add up to 1.
  for (int32_t k = 0; k < n; ++k) p[k] = (k % 1000 * 7919 % 1000) * 1e-3;  // some 0
  // Seeded before the loop, not in it: with rand_per_call each run starts from the same state,
  // while successive iterations go on through the sequence.
  std::srand(1);
  for (auto _ : state) {
    resample_indices(p.data(), weight_totals.data(), variate_totals.data(),
                     indice.data(), n, draw);
    benchmark::DoNotOptimize(indice.data());
    benchmark::ClobberMemory();
  }
  per_particle(state, n);
}

// This benchmark and the next share resample, so they differ in the source of the draws alone.
void BM_resample_indices(benchmark::State& state) { resample(state, rand_sequence); }
void BM_resample_indices_rand_per_call(benchmark::State& state) {
  resample(state, rand_per_call);
}

void draws(benchmark::State& state, DrawSource draw) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<int> values(n);
  for (auto _ : state) {
    draw(values.data(), n);
    benchmark::DoNotOptimize(values.data());
  }
  per_particle(state, n);
}

void BM_rand_sequence(benchmark::State& state) { draws(state, rand_sequence); }
void BM_rand_per_call(benchmark::State& state) { draws(state, rand_per_call); }

}  // namespace

BENCHMARK(BM_resample_indices)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_resample_indices_rand_per_call)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_rand_sequence)->Arg(100)->Arg(1000000);
BENCHMARK(BM_rand_per_call)->Arg(100)->Arg(1000000);

BENCHMARK_MAIN();
