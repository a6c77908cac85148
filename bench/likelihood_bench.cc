// region_means with and without the evidence sums, by the path a call
// takes (cells found once per pixel, or each point's pixel binned), in
// points per nanosecond: N * P points per call. Arguments: the image's
// side, N, P, evidence (0 or 1).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "likelihood/region_means.h"

namespace {

void region_means_call(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0)),
                N = static_cast<int32_t>(state.range(1)),
                grid = static_cast<int32_t>(std::lround(std::sqrt(state.range(2))));
  const bool with_evidence = state.range(3) != 0;
  const int32_t P = grid * grid, B = 8;
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> image(static_cast<size_t>(side) * side * 3), share(B * B * B), centres,
      shapes, points, weights(P), means(N), evidence(N);
  for (double& v : image) v = std::floor(256 * unit(rng));
  for (double& v : share) v = unit(rng);
  for (int32_t n = 0; n < N; ++n) {
    centres.push_back(side * (0.3 + 0.4 * unit(rng)));
    centres.push_back(side * (0.3 + 0.4 * unit(rng)));
    shapes.push_back(side * (0.05 + 0.1 * unit(rng)));
    shapes.push_back(side * (0.05 + 0.1 * unit(rng)));
    shapes.push_back(0.6 * unit(rng) - 0.3);
  }
  // A grid over the rectangle and its ring, out to sqrt(2) of it, as the
  // tracker places them.
  for (int32_t i = 0; i < grid; ++i)
    for (int32_t j = 0; j < grid; ++j) {
      points.push_back(std::sqrt(2.0) * (2.0 * i / (grid - 1) - 1));
      points.push_back(std::sqrt(2.0) * (2.0 * j / (grid - 1) - 1));
    }
  for (double& w : weights) w = unit(rng) / P;
  std::vector<int32_t> cells(region_means_cell_count(side, side, N, P, 1));
  for (auto _ : state) {
    region_means(image.data(), side, side, share.data(), B, centres.data(), shapes.data(), N,
                 points.data(), P, weights.data(), 1, means.data(),
                 with_evidence ? evidence.data() : nullptr, cells.empty() ? nullptr : cells.data());
    benchmark::DoNotOptimize(means.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(cells.empty() ? "binned at each point" : "cells");
  // Shown as G/s: points per nanosecond.
  state.counters["points"] = benchmark::Counter(static_cast<double>(N) * P,
                                                benchmark::Counter::kIsIterationInvariantRate,
                                                benchmark::Counter::OneK::kIs1000);
}

// The tracker's call (a reduced view of 120 x 120, 300 particles of 12 x 12
// points: cells) and a frame of 480 x 480 read at the same points (fewer
// points than pixels: each binned), each with and without the evidence.
BENCHMARK(region_means_call)
    ->ArgNames({"side", "N", "P", "evidence"})
    ->ArgsProduct({{120, 480}, {300}, {144}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
