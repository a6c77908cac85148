// block_means on the tracker's calls: a whole 640 x 480 x 3 frame of bytes
// reduced by the factors the 640 x 480 clips take (4 to 7), on one thread
// and on the configured threads, in input values per nanosecond. The
// frame is one of several, taken in turn, so that each call reads it from
// memory as the tracker reads each new frame. Arguments: f, threads (0 for
// the configured count).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "reduction/block_means.h"

namespace {

void frame_reduction(benchmark::State& state) {
  const int32_t n = 480, m = 640, f = static_cast<int32_t>(state.range(0)),
                threads = static_cast<int32_t>(state.range(1));
  const int32_t C = m / f, R = n / f, frames = 16;
  std::mt19937 rng(1);
  std::vector<std::vector<uint8_t>> images(frames, std::vector<uint8_t>(n * m * 3));
  for (auto& image : images)
    for (uint8_t& v : image) v = static_cast<uint8_t>(rng());
  std::vector<double> means(static_cast<size_t>(C) * R * 3);
  int32_t frame = 0;
  for (auto _ : state) {
    block_means(images[frame].data(), n, m, 3, f, 0, 0, C, R, means.data(), threads);
    frame = (frame + 1) % frames;
    benchmark::DoNotOptimize(means.data());
    benchmark::ClobberMemory();
  }
  state.counters["values"] = benchmark::Counter(static_cast<double>(C) * R * 3 * f * f,
                                                benchmark::Counter::kIsIterationInvariantRate,
                                                benchmark::Counter::OneK::kIs1000);
}

BENCHMARK(frame_reduction)
    ->ArgNames({"f", "threads"})
    ->ArgsProduct({{4, 5, 6, 7}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
