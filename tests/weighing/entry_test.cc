/*
 * Tests the swarmweigh entry as the host would call it. Arguments builds a valid set of nine
 * inputs; the refusal test swaps in one bad input at a time and expects a given error, with
 * nothing left behind. The results test runs the same inputs through swarm_move, swarm_view and
 * swarm_weigh itself and demands identical values from the entry, along with the right count of
 * arrays made, reclaimed and freed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "likelihood/region_means.h"
#include "test_host.h"
#include "weighing/swarm_weights.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

const char* const kUsage =
    "Usage: [S, w, f, offset, image] = swarmweigh(frame, S, noise, motion, weighing, share, "
    "points, contrast, parts);";

// A double array of the given sizes holding values that vary from 0 to
// scale.
Array varied(std::vector<mwSize> sizes, double scale) {
  Array a = doubles(std::move(sizes));
  // The fractional parts lie in [0, 1), so values start at 0 and stay below scale; k = 2 gives
  // 0.236068 * scale. Being repeatable, they let the two runs be compared exactly.
  for (size_t k = 0; k < a->values.size(); ++k) a->values[k] = scale * std::fmod(k * 0.618034, 1.0);
  return a;
}

// N states about the middle of a 30 x 40 frame, some reaching past its
// edges, and the settings of a tracker.
struct Arguments {
  // Declared in the order of the entry's inputs, which list() repeats; a position in the refusal
  // test is an index into that order.
  Array frame, states, noise, motion, weighing, share, points, contrast, parts;

  explicit Arguments(mwSize N, Array image = varied({30, 40, 3}, 255))
      : frame(std::move(image)),
        states(varied({7, N}, 1)),
        noise(varied({7, N}, 2)),
        motion(doubles({1, 8}, {0, 4, 0.1, 0.05, 0.03, 0.05, 1, 0.8})),
        weighing(doubles({1, 6}, {1.4, 60, 0.5, 30, 6, 4})),
        share(varied({64, 1}, 1)),
        points(doubles({2, 4}, {0, 0, 0.5, 0.5, 1.4, 0, 0, -1.4})),
        contrast(doubles({1, 4}, {0.5, 0.5, -0.5, -0.5})),
        parts(doubles({2, 4}, {0.5, 0, 0.5, 0, 0, 0.5, 0, 0.5})) {
    // Spreads the values from [0, 1) over useful ranges: x from -5 to 45 on 40 columns, y from -5
    // to 35 on 30 rows, a from 3 to 8 and b from 2 to 6. The x noise is centred on 0, while the
    // other noise rows stay between 0 and 2.
    for (mwSize n = 0; n < N; ++n) {
      double* s = &states->values[7 * n];
      s[0] = 50 * s[0] - 5;
      s[1] = 40 * s[1] - 5;
      s[4] = 3 + 5 * s[4];
      s[5] = 2 + 4 * s[5];
      noise->values[7 * n] -= 1;
    }
  }

  // The pointers are borrowed from the members, so this object must outlive the list and every
  // call made with it.
  std::vector<const mxArray*> list() const {
    return {frame.get(), states.get(), noise.get(), motion.get(), weighing.get(),
            share.get(), points.get(), contrast.get(), parts.get()};
  }
};

TEST(SwarmweighEntry, RefusesWithTheFirstFailedCheck) {
  const Arguments good(5);
  // Several of these have the right number of elements in the wrong shape: noise_t is 5 x 7 for 7
  // x 5, motion_matrix holds 8 values and share_matrix 64 = 4^3, but neither is a vector. In
  // share_9 the shape is right and the count is not, as 9 lies between the cubes 8 and 27.
  const Array flat = doubles({6, 7}), four_planes = doubles({6, 7, 4}), no_rows = doubles({0, 7, 3}),
              states_6 = doubles({6, 5}), states_0 = doubles({7, 0}), states_3d = doubles({7, 5, 2}),
              noise_4 = doubles({7, 4}), noise_t = doubles({5, 7}), motion_7 = doubles({1, 7}),
              motion_nan = doubles({1, 8}, {0, 4, 0.1, NAN}),
              motion_inf = doubles({8, 1}, {0, std::numeric_limits<double>::infinity()}),
              motion_matrix = doubles({2, 4}), weighing_7 = doubles({1, 7}),
              weighing_nan = doubles({1, 6}, {1.4, 60, 0.5, 30, NAN, 4}), share_9 = doubles({9, 1}),
              share_matrix = doubles({8, 8}), points_3 = doubles({3, 4}), points_0 = doubles({2, 0}),
              points_nan = doubles({2, 4}, {0, 0, NAN}), contrast_5 = doubles({1, 5}),
              contrast_2 = doubles({2, 4}), parts_1 = doubles({1, 4}), parts_5 = doubles({2, 5});
  // Most are 7 x 5, which fits the states and noise of good, so only the type can be refused
  // there. In other positions the shape is wrong as well and the type error is still expected,
  // which fixes that type is checked before shape.
  const Array misfits[] = {array(mxSINGLE_CLASS, {7, 5}), array(mxDOUBLE_CLASS, {7, 5}, true),
                           array(mxDOUBLE_CLASS, {7, 5}, false, true), array(mxCELL_CLASS, {1, 1}),
                           array(mxLOGICAL_CLASS, {7, 5})};
  // This has 2^16 * 2^15 * 2 = 2^32 elements, and its three dimensions fit no double input either,
  // so the element count must be checked before the shape. For the states below, 7 * 214748365 =
  // 1503238555 still fits, but 10 * 214748365 = 2147483650 is 3 past the limit.
  const Array huge = testhost::unstored({1u << 16, 1u << 15, 2});
  // Particles whose values fit a count but whose scratch (10 a particle)
  // does not.
  const Array many_states = testhost::unstored({7, 214748365}),
              many_draws = testhost::unstored({7, 214748365});
  // Replaces one pointer in a fresh copy of the valid list, so rows do not affect each other.
  // Positions count from 0, while the messages start at First.
  auto with = [&good](int position, const Array& argument) {
    std::vector<const mxArray*> arguments = good.list();
    arguments[position] = argument.get();
    return arguments;
  };
  struct Row {
    // Borrowed pointers: the named arrays above must live until the loop over the rows has ended.
    std::vector<const mxArray*> arguments;
    std::string identifier;  // after colourpf:swarmweigh:
    std::string message;
  };
  const std::string frame_shape = "First input must be an n x m x 3 array, n and m at least 1",
                    states = "Second input must be a 7 x N array of states, N at least 1",
                    noise = "Third input must be a 7 x N array with the Second input's N columns",
                    motion = "Fourth input must be a vector of 8 finite values (see help swarmweigh)",
                    weighing = "Fifth input must be a vector of 6 finite values (see help swarmweigh)",
                    share = "Sixth input must be a vector of B^3 values, B a whole number from 1 to 256",
                    points = "Seventh input must be a 2 x P array of finite values, P at least 1",
                    contrast = "Eighth input must be a 1 x P array with the Seventh input's P columns",
                    parts = "Ninth input must be a 2 x P array with the Seventh input's P columns";
  // A vector, since the type and element rows are appended below. Rows with two bad inputs expect
  // the error of the earlier one, and the scratch limit is reached only when states and noise
  // agree on N, so that row replaces both.
  std::vector<Row> rows = {
      {{}, "inputCount", kUsage},
      {[&] { auto a = good.list(); a.pop_back(); return a; }(), "inputCount", kUsage},
      {with(0, flat), "frameShape", frame_shape},
      {with(0, four_planes), "frameShape", frame_shape},
      {with(0, no_rows), "frameShape", frame_shape},
      {with(0, misfits[0]), "frameType", "First input must be a full real double or uint8 array"},
      {with(1, states_6), "statesShape", states},
      {with(1, states_0), "statesShape", states},
      {with(1, states_3d), "statesShape", states},
      {with(2, noise_4), "noiseShape", noise},
      {with(2, noise_t), "noiseShape", noise},
      {with(3, motion_7), "motionValues", motion},
      {with(3, motion_nan), "motionValues", motion},
      {with(3, motion_inf), "motionValues", motion},
      {with(3, motion_matrix), "motionValues", motion},
      {with(4, weighing_7), "weighingValues", weighing},
      {with(4, weighing_nan), "weighingValues", weighing},
      {with(5, share_9), "shareShape", share},
      {with(5, share_matrix), "shareShape", share},
      {with(6, points_3), "pointsShape", points},
      {with(6, points_0), "pointsShape", points},
      {with(6, points_nan), "pointsShape", points},
      {with(7, contrast_5), "contrastShape", contrast},
      {with(7, contrast_2), "contrastShape", contrast},
      {with(8, parts_1), "partsShape", parts},
      {with(8, parts_5), "partsShape", parts},
      // The first failed check wins.
      {[&] { auto a = with(1, states_6); a[5] = share_9.get(); return a; }(), "statesShape", states},
      {[&] { auto a = with(1, many_states); a[2] = many_draws.get(); return a; }(), "statesCount",
       "The states' scratch would have more than 2147483647 values"},
  };
  // The frame is left out because it may also be uint8 and so has a type message of its own,
  // tested above.
  const struct {
    int position;
    const char* what;
    const char* ordinal;
  } doubles_rows[] = {{1, "states", "Second"}, {2, "noise", "Third"},   {3, "motion", "Fourth"},
                      {4, "weighing", "Fifth"}, {5, "share", "Sixth"},  {6, "points", "Seventh"},
                      {7, "contrast", "Eighth"}, {8, "parts", "Ninth"}};
  for (const auto& d : doubles_rows) {
    const std::string what = d.what, ordinal = d.ordinal;
    for (const Array& misfit : misfits)
      rows.push_back({with(d.position, misfit), what + "Type",
                      ordinal + " input must be a full real double array"});
    rows.push_back({with(d.position, huge), what + "Elements",
                    ordinal + " input has more than 2147483647 elements"});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    // All five outputs are asked for, so a result made before the failed check would show up as
    // left behind.
    const testhost::Call call = testhost::call(5, row.arguments);
    EXPECT_EQ(row.message, call.error);
    EXPECT_EQ("colourpf:swarmweigh:" + row.identifier, call.identifier);
    EXPECT_TRUE(call.left_nothing());
  }
}

// The results are the core's, for a uint8 frame and the same frame as
// doubles, with few particles (no cells) and many (cells); every result
// is made, those not asked for are left to the host, scratch is freed.
TEST(SwarmweighEntry, ResultsAreTheCoresInTheirSlots) {
  // The counts cover a single state, a few, and enough for region_means to use cells, which is
  // asserted below so that a change of its threshold cannot quietly drop that path.
  for (mwSize N : {1, 6, 300}) {
    Array bytes = array(mxUINT8_CLASS, {30, 40, 3});
    for (size_t k = 0; k < bytes->values.size(); ++k) bytes->values[k] = (k * 37) % 256;
    // Copied before the loop moves bytes into the first Arguments, so both frames hold the same
    // numbers.
    Array same = doubles({30, 40, 3}, bytes->values);
    for (Array* frame : {&bytes, &same}) {
      SCOPED_TRACE(::testing::Message() << "N " << N << ", uint8 " << (frame == &bytes));
      const Arguments args(N, std::move(*frame));
      const double* m = args.motion->values.data();
      const double* g = args.weighing->values.data();
      // Unpacks the vectors by position as the entry must; element 6 is a flag, true for any value
      // but 0.
      const SwarmMotion motion = {m[0], m[1], m[2], m[3], m[4], m[5], m[6] != 0, m[7]};
      const SwarmWeighing weighing = {g[0], g[1], g[2], g[3], g[4], g[5]};
      const int n = static_cast<int>(N);
      std::vector<double> moved(7 * N), reach(2 * N), w(N), scratch(swarm_weigh_scratch(n));
      std::vector<int32_t> order(N), cells(30 * 40);
      swarm_move(args.states->values.data(), n, args.noise->values.data(), motion, moved.data());
      // Taken from the moved states, not the input ones. Here pi * 6 * 4 / 60 = 1.26, whose root
      // rounds up to a factor of 2, so these cases also cover a reduced image.
      const SwarmView view = swarm_view(moved.data(), n, 30, 40, weighing, reach.data());
      std::vector<double> image(view.R * view.C * 3);
      // The host array keeps its values as doubles whatever its class, so the reference uses the
      // double version even for the uint8 frame, and the entry's uint8 results must equal it
      // exactly.
      swarm_weigh(args.frame->values.data(), 30, 40, moved.data(), n, weighing, view, reach.data(),
                  args.share->values.data(), 4, args.points->values.data(), 4,
                  args.contrast->values.data(), args.parts->values.data(), image.data(), w.data(),
                  scratch.data(), order.data(), cells.data());
      const bool cells_used = region_means_cell_count(view.R, view.C, n, 4, 1) > 0;
      EXPECT_EQ(N == 300, cells_used);
      for (int nlhs = 0; nlhs <= 5; ++nlhs) {
        SCOPED_TRACE(::testing::Message() << "nlhs " << nlhs);
        const testhost::Call call = testhost::call(nlhs, args.list());
        ASSERT_EQ("", call.error);
        EXPECT_EQ(5, call.arrays_created);
        // The host keeps one result even when none is asked for: nlhs 0 and 1 both give back 4 of
        // the 5 arrays, and nlhs 3 gives back 2.
        EXPECT_EQ(5 - std::max(1, nlhs), call.arrays_reclaimed);
        EXPECT_FALSE(call.slots_overrun);
        EXPECT_FALSE(call.arguments_changed);
        // Scratch must be freed by the entry itself, however many outputs are asked for.
        EXPECT_EQ(call.blocks_allocated, call.blocks_freed);
        EXPECT_EQ(moved, testhost::values(*call.results[0]));
        EXPECT_EQ((std::vector<mwSize>{7, N}), testhost::sizes(*call.results[0]));
        // Only with five outputs are all the later results handed over, so their values are
        // compared in that round alone.
        if (nlhs < 5) continue;
        EXPECT_EQ(w, testhost::values(*call.results[1]));
        EXPECT_EQ((std::vector<mwSize>{1, N}), testhost::sizes(*call.results[1]));
        EXPECT_EQ(std::vector<double>{static_cast<double>(view.f)},
                  testhost::values(*call.results[2]));
        // The offset lists the column first and the row second, the reverse of the image's sizes,
        // which are rows by columns.
        EXPECT_EQ((std::vector<double>{static_cast<double>(view.C0), static_cast<double>(view.R0)}),
                  testhost::values(*call.results[3]));
        EXPECT_EQ((std::vector<mwSize>{static_cast<mwSize>(view.R), static_cast<mwSize>(view.C), 3}),
                  testhost::sizes(*call.results[4]));
        EXPECT_EQ(image, testhost::values(*call.results[4]));
      }
    }
  }
}

}  // namespace
