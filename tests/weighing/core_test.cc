/*
 * Checks the weighing core directly, without the entry: moving states by noise, bounding them in a
 * view of whole blocks, and weighing them on that view. States are packed seven values to a
 * column, and swarm_view must run before swarm_weigh because it yields both the view, which sizes
 * the image, and the reach values. Expected results are compared exactly, so the tests repeat the
 * core's order of floating-point operations rather than use rounded numbers.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <vector>

#include "likelihood/region_means.h"
#include "reduction/block_means.h"
#include "weighing/swarm_weights.h"

namespace {

// A state column x, y, vx, vy, a, b, angle.
using State = std::vector<double>;

// State n starts at element 7 * n of the result, the layout the core steps through by pointer.
std::vector<double> joined(const std::vector<State>& states) {
  std::vector<double> S;
  for (const State& s : states) S.insert(S.end(), s.begin(), s.end());
  return S;
}

TEST(SwarmMove, MovesAsDefinedLostOrNot) {
  // The noise z is used by position: 0 and 1 move x and y, 2 and 3 the velocities, 4 and 5 scale a
  // and b through exp, and 6 turns the angle.
  const State s = {10, 20, 1.5, -2, 4, 3, 0.25}, z = {0.5, -1, 2, 0.25, 0.1, -0.2, 3};
  struct Row {
    double lost;
    bool track_angle;
    State want;
  } rows[] = {
      // spread = min(0.4 (1 + lost), max(0.4, 4)): 0.4, then 1.6 lost 3 frames.
      {0, false, {(10 + 1.5) + 0.4 * 0.5, (20 - 2) + 0.4 * -1, 1.5 + 0.2 * 2, -2 + 0.2 * 0.25,
                  4 * std::exp(0.03 * 0.1), 3 * std::exp(0.03 * -0.2), 0.25}},
      {0, true, {(10 + 1.5) + 0.4 * 0.5, (20 - 2) + 0.4 * -1, 1.5 + 0.2 * 2, -2 + 0.2 * 0.25,
                 4 * std::exp(0.03 * 0.1), 3 * std::exp(0.03 * -0.2), 0.25 + 0.05 * 3}},
      {3, true, {(10 + 1.5) + 1.6 * 0.5, (20 - 2) + 1.6 * -1, 0.8 * 1.5, 0.8 * -2, 4, 3, 0.25}},
      // The spread stops at one unit.
      {20, false, {(10 + 1.5) + 4 * 0.5, (20 - 2) + 4 * -1, 0.8 * 1.5, 0.8 * -2, 4, 3, 0.25}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "lost " << row.lost << ", angle " << row.track_angle);
    // With a unit of 4, the position step is 4 * 0.1 = 0.4 and the velocity step 4 * 0.05 = 0.2.
    // Lost for 20 frames, 0.4 * 21 = 8.4 is cut to 4. Any lost count above 0 damps the velocities
    // by 0.8 and leaves size and angle alone, even when the angle is tracked.
    const SwarmMotion motion = {row.lost, 4, 0.1, 0.05, 0.03, 0.05, row.track_angle, 0.8};
    std::vector<double> moved(14);
    // Two equal states show that the second column is read and written at its own offset. The
    // joined temporaries live until the call ends, so their pointers hold.
    swarm_move(joined({s, s}).data(), 2, joined({z, z}).data(), motion, moved.data());
    EXPECT_EQ(joined({row.want, row.want}), moved);
  }
}

// The view of states on a 40 x 50 frame (rows x cols).
TEST(SwarmView, BoundsTheStatesWithinTheFramesWholeBlocks) {
  const double nan = NAN;
  struct Row {
    const char* what;
    std::vector<State> states;
    double max_pixels, half_a, half_b;
    // Offsets count from 0 but blocks from 1: x blocks 12 to 38 give C0 = 11 and C = 27. A swarm
    // wholly outside still gets one block at the nearest edge, so the view is never empty.
    SwarmView want;
  } rows[] = {
      // Boxes 2 * (4, 3): x 12 .. 38, y 14 .. 26.
      {"inside", {{20, 20, 0, 0, 4, 3, 0}, {30, 20, 0, 0, 4, 3, 0}}, 1500, 4, 3, {1, 11, 13, 27, 13}},
      {"a NaN state skipped", {{20, 20, 0, 0, 4, 3, 0}, {nan, nan, 0, 0, 4, 3, 0}, {30, 20, 0, 0, 4, 3, 0}},
       1500, 4, 3, {1, 11, 13, 27, 13}},
      // Reduced 3 times (pi 12 / 6 = 6.3): x blocks 4 .. 13, y 5 .. 9.
      {"reduced", {{20, 20, 0, 0, 4, 3, 0}, {30, 20, 0, 0, 4, 3, 0}}, 6, 4, 3, {3, 3, 4, 10, 5}},
      {"past every edge", {{-5, -5, 0, 0, 4, 3, 0}, {60, 50, 0, 0, 4, 3, 0}}, 1500, 4, 3, {1, 0, 0, 50, 40}},
      {"all past the right", {{90, 20, 0, 0, 4, 3, 0}}, 1500, 4, 3, {1, 49, 13, 1, 13}},
      {"all above", {{20, -30, 0, 0, 4, 3, 0}}, 1500, 4, 3, {1, 11, 0, 17, 1}},
      {"turned a quarter", {{20, 20, 0, 0, 4, 3, M_PI / 2}}, 1500, 4, 3, {1, 13, 11, 13, 17}},
      // f = ceil(sqrt(NaN)) is held to 1, a factor past 40 to 40.
      {"factor of NaN", {{20, 20, 0, 0, 4, 3, 0}}, -1, 4, 3, {1, 11, 13, 17, 13}},
      {"factor past the frame", {{20, 20, 0, 0, 4, 3, 0}}, 1e-3, 40, 40, {40, 0, 0, 1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The surround of 2 doubles the half axes, so a state at x = 20 with a = 4 reaches from 12 to
    // 28. The half axes passed here set only the reduction factor, not the bounds.
    const SwarmWeighing weighing = {2, row.max_pixels, 0.5, 30, row.half_a, row.half_b};
    std::vector<double> reach(2 * row.states.size());
    const SwarmView view = swarm_view(joined(row.states).data(), static_cast<int32_t>(row.states.size()),
                                      40, 50, weighing, reach.data());
    EXPECT_EQ(row.want.f, view.f);
    EXPECT_EQ(row.want.C0, view.C0);
    EXPECT_EQ(row.want.R0, view.R0);
    EXPECT_EQ(row.want.C, view.C);
    EXPECT_EQ(row.want.R, view.R);
    EXPECT_EQ(std::fabs(std::cos(row.states[0][6])), reach[0]);
    EXPECT_EQ(std::fabs(std::sin(row.states[0][6])), reach[1]);
  }
}

// The weights on the view against the view's blocks and region means
// taken state by state: those within the edges by the contrast row, those
// past an edge by the parts with their evidence; the ones without enough
// evidence weigh 0, unless none has it.
TEST(SwarmWeigh, WeighsEachStateByItsRegionsOnTheView) {
  const int32_t rows = 30, cols = 40;
  std::vector<uint8_t> frame(rows * cols * 3);
  // 37 is odd, so the pattern runs through all 256 byte values before it repeats.
  for (size_t k = 0; k < frame.size(); ++k) frame[k] = static_cast<uint8_t>((k * 37) % 256);
  std::vector<double> share(64);
  for (size_t k = 0; k < share.size(); ++k) share[k] = std::fmod(k * 0.618034, 1.0);
  // The largest coordinate, 1.5, equals the surround given below, so the view and the edge test
  // use the same extent. Parts is 2 x 4 by columns, and its first row minus its second is the
  // contrast row.
  const std::vector<double> points = {0, 0, 0.5, 0.5, 1.5, 0, 0, -1.5},
                            contrast = {0.5, 0.5, -0.5, -0.5}, parts = {0.5, 0, 0.5, 0, 0, 0.5, 0, 0.5};
  struct Row {
    const char* what;
    std::vector<State> states;
    double evidence_share;
  } cases[] = {
      {"within the edges", {{15, 15, 0, 0, 3, 2, 0}, {25, 12, 0, 0, 3, 2, 0.5}}, 0.5},
      {"one past the left", {{15, 15, 0, 0, 3, 2, 0}, {-1, 12, 0, 0, 3, 2, 0.5}, {25, 20, 0, 0, 2, 2, 1}}, 0.5},
      {"none with enough evidence", {{-3, 15, 0, 0, 3, 2, 0}, {45, 12, 0, 0, 3, 2, 0}}, 0.9},
      {"many, cells", std::vector<State>(40, State{20, 15, 0, 0, 3, 2, 0.3}), 0.5},
  };
  for (Row& row : cases) {
    SCOPED_TRACE(row.what);
    const int32_t N = static_cast<int32_t>(row.states.size());
    // Shifts the states apart, so the 40 equal ones get different weights and a result stored in
    // the wrong place shows.
    for (int32_t n = 0; n < N; ++n) row.states[n][0] += 0.25 * n;
    const std::vector<double> S = joined(row.states);
    const SwarmWeighing weighing = {1.5, 1500, row.evidence_share, 30, 3, 2};
    std::vector<double> reach(2 * N), w(N), scratch(swarm_weigh_scratch(N));
    // The view lies within the frame, so one cell per pixel is enough for any view.
    std::vector<int32_t> order(N), cells(rows * cols);
    const SwarmView view = swarm_view(S.data(), N, rows, cols, weighing, reach.data());
    std::vector<double> image(view.R * view.C * 3), want_image(image.size());
    swarm_weigh(frame.data(), rows, cols, S.data(), N, weighing, view, reach.data(), share.data(), 4,
                points.data(), 4, contrast.data(), parts.data(), image.data(), w.data(),
                scratch.data(), order.data(), cells.data());
    block_means(frame.data(), rows, cols, 3, view.f, view.C0, view.R0, view.C, view.R,
                want_image.data());
    EXPECT_EQ(want_image, image);
    std::vector<double> logw(N);
    std::vector<bool> weighed(N, true);
    for (int32_t n = 0; n < N; ++n) {
      const double* s = &S[7 * n];
      const double c = std::fabs(std::cos(s[6])), sn = std::fabs(std::sin(s[6]));
      // The factor is 1 here, as pi * 3 * 2 = 18.8 is far below 1500, so the view's grid is the
      // frame shifted by the offsets and sizes need no scaling.
      const double centre[2] = {s[0] - view.C0, s[1] - view.R0}, shape[3] = {s[4], s[5], s[6]};
      const double wide = ((s[4] * c) + (s[5] * sn)) * 1.5, high = ((s[4] * sn) + (s[5] * c)) * 1.5;
      double value = 0;
      // Block centres are whole numbers from 1, so the view runs from 0.5 to C + 0.5 across and to
      // R + 0.5 down.
      if (centre[0] - wide < 0.5 || centre[1] - high < 0.5 || centre[0] + wide > view.C + 0.5 ||
          centre[1] + high > view.R + 0.5) {
        double means[2], evidence[2];
        region_means(image.data(), view.R, view.C, share.data(), 4, centre, shape, 1, points.data(), 4,
                     parts.data(), 2, means, evidence);
        // Dividing by the evidence makes up for points off the view; DBL_MIN keeps a part with no
        // evidence from dividing by zero.
        value = means[0] / std::max(evidence[0], DBL_MIN) - means[1] / std::max(evidence[1], DBL_MIN);
        weighed[n] = evidence[0] >= row.evidence_share && evidence[1] >= row.evidence_share;
      } else {
        region_means(image.data(), view.R, view.C, share.data(), 4, centre, shape, 1, points.data(), 4,
                     contrast.data(), 1, &value);
      }
      logw[n] = -30 * (1 - value);
    }
    const bool any = std::find(weighed.begin(), weighed.end(), true) != weighed.end();
    double top = -INFINITY, total = 0;
    for (int32_t n = 0; n < N; ++n) {
      // Minus infinity becomes a weight of exactly 0 after exp. When no state has enough evidence
      // all keep their values, or the total would have nothing to divide by.
      if (any && !weighed[n]) logw[n] = -INFINITY;
      top = std::max(top, logw[n]);
    }
    // Taking top off first makes the largest term 1, so the total cannot underflow to 0. The sum
    // runs in state order because another order could round differently.
    for (int32_t n = 0; n < N; ++n) total += std::exp(logw[n] - top);
    for (int32_t n = 0; n < N; ++n) {
      EXPECT_EQ(std::exp(logw[n] - top) / total, w[n]) << n;
      EXPECT_EQ(any && !weighed[n], w[n] == 0) << n;
    }
  }
}

}  // namespace
