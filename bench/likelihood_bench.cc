// region_means with and without the evidence sums, by the path a call
// takes (cells found once per pixel, or each point's pixel binned), in
// points per nanosecond: N * P points per call; and the three calls of
// the tracker's step at the sizes of the 640 x 480 clips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "likelihood/region_means.h"

namespace {

// An image of pseudo-random whole values, a share vector of B = 8 and
// N regions of half-sides a and b (each times 1 to 1.2), centred within
// the middle 40% of the image, turned by up to 0.3 either way.
struct Call {
  int32_t rows, cols, N, P, M, B = 8;
  std::vector<double> image, share, centres, shapes, points, weights;

  Call(int32_t rows_, int32_t cols_, int32_t N_, double a, double b)
      : rows(rows_), cols(cols_), N(N_), P(0), M(0) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    image.resize(static_cast<size_t>(rows) * cols * 3);
    for (double& v : image) v = std::floor(256 * unit(rng));
    share.resize(B * B * B);
    for (double& v : share) v = unit(rng);
    for (int32_t n = 0; n < N; ++n) {
      centres.push_back(cols * (0.3 + 0.4 * unit(rng)));
      centres.push_back(rows * (0.3 + 0.4 * unit(rng)));
      shapes.push_back(a * (1 + 0.2 * unit(rng)));
      shapes.push_back(b * (1 + 0.2 * unit(rng)));
      shapes.push_back(0.6 * unit(rng) - 0.3);
    }
  }

  // Points on a grid of side count over (-reach, reach), those kept whose
  // (u, v) keep says so, and a row of weights 1 / (their count) for them
  // (of M rows in all, the others 0).
  template <class Keep>
  void add_points(int32_t count, double reach, int32_t row, int32_t rows_of_weights,
                  const Keep& keep) {
    std::vector<double> kept;
    for (int32_t i = 0; i < count; ++i)
      for (int32_t j = 0; j < count; ++j) {
        const double u = reach * (2 * i + 1 - count) / count,
                     v = reach * (2 * j + 1 - count) / count;
        if (keep(u, v)) kept.insert(kept.end(), {u, v});
      }
    const int32_t added = static_cast<int32_t>(kept.size() / 2);
    M = rows_of_weights;
    points.insert(points.end(), kept.begin(), kept.end());
    for (int32_t p = 0; p < added; ++p)
      for (int32_t m = 0; m < M; ++m) weights.push_back(m == row ? 1.0 / added : 0.0);
    P += added;
  }

  // The means (and with evidence, the evidence) once.
  void run(std::vector<double>& means, std::vector<double>* evidence,
           std::vector<int32_t>& cells) const {
    region_means(image.data(), rows, cols, share.data(), B, centres.data(), shapes.data(), N,
                 points.data(), P, weights.data(), M, means.data(),
                 evidence ? evidence->data() : nullptr, cells.empty() ? nullptr : cells.data());
  }
};

void time_calls(benchmark::State& state, const Call& call, bool with_evidence) {
  std::vector<double> means(static_cast<size_t>(call.M) * call.N),
      evidence(static_cast<size_t>(call.M) * call.N);
  std::vector<int32_t> cells(region_means_cell_count(call.rows, call.cols, call.N, call.P, call.M));
  for (auto _ : state) {
    call.run(means, with_evidence ? &evidence : nullptr, cells);
    benchmark::DoNotOptimize(means.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(cells.empty() ? "binned at each point" : "cells");
  // Shown as G/s: points per nanosecond.
  state.counters["points"] = benchmark::Counter(static_cast<double>(call.N) * call.P,
                                                benchmark::Counter::kIsIterationInvariantRate,
                                                benchmark::Counter::OneK::kIs1000);
}

void region_means_call(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0)),
                N = static_cast<int32_t>(state.range(1)),
                grid = static_cast<int32_t>(std::lround(std::sqrt(state.range(2))));
  Call call(side, side, N, 0.1 * side, 0.1 * side);
  // A grid over the rectangle and its ring, out to sqrt(2) of it.
  call.add_points(grid, std::sqrt(2.0), 0, 1, [](double, double) { return true; });
  time_calls(state, call, state.range(3) != 0);
}

// The tracker's call (a reduced view of 120 x 120, 300 particles of 12 x 12
// points: cells) and a frame of 480 x 480 read at the same points (fewer
// points than pixels: each binned), each with and without the evidence.
BENCHMARK(region_means_call)
    ->ArgNames({"side", "N", "P", "evidence"})
    ->ArgsProduct({{120, 480}, {300}, {144}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The tracker's three calls on its reduced view of a 640 x 480 frame
// (120 x 160, the target's half-sides 13 x 33 there), its points as the
// tracker places them (regionpoints.m: 52 in the ellipse on an 8 x 8
// grid, 80 in the ring out to sqrt(2) on 12 x 12, and 32 corners of the
// rectangle outside the ellipse on 12 x 12 for the estimate):
//   kind 0: every particle's contrast, one row of weights (cells);
//   kind 1: the particles past an edge, the means of their two regions
//           with the evidence (each point binned);
//   kind 2: the estimate's three regions with the evidence.
void tracker_call(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const int32_t N = kind == 0 ? 300 : kind == 1 ? 70 : 1;
  Call call(120, 160, N, 13, 33);
  const double surround = std::sqrt(2.0);
  const int32_t rows_of_weights = kind == 0 ? 1 : kind == 1 ? 2 : 3;
  auto inside = [](double u, double v) { return u * u + v * v < 1; };
  auto ring = [](double u, double v) { return std::fabs(u) > 1 || std::fabs(v) > 1; };
  call.add_points(8, 1.0, 0, rows_of_weights, inside);
  const size_t inside_points = static_cast<size_t>(call.P);
  call.add_points(12, surround, rows_of_weights == 1 ? 0 : 1, rows_of_weights, ring);
  if (kind == 0) {
    // The contrast: the ring's weights negative.
    for (size_t p = inside_points; p < call.weights.size(); ++p) call.weights[p] = -call.weights[p];
  }
  if (kind == 2)
    call.add_points(12, 1.0, 2, rows_of_weights, [](double u, double v) { return u * u + v * v >= 1; });
  time_calls(state, call, kind != 0);
}

BENCHMARK(tracker_call)->ArgNames({"kind"})->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
