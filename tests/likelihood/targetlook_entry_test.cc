/*
 * Drives the targetlook entry point through the test host, first with arguments it must refuse and
 * then with arguments it must accept. Refusals are mostly made by swapping one argument of a valid
 * list. Accepted calls are compared value for value with target_look run directly on the same
 * data, so the tests pin the entry's checks and its handling of outputs, not the arithmetic.
 * Arguments travel as raw pointers, so the arrays must outlive each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "likelihood/target_look.h"
#include "test_host.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

// A double array of the given sizes holding values that vary.
Array varied(std::vector<mwSize> sizes, double scale) {
  Array a = doubles(std::move(sizes));
  // The fractional part of k * 0.618034 lies in [0, 1), so values stay below scale: with 255 they
  // run 0, 157.6, 60.2, ..., within the edges 0 to 256 used below.
  for (size_t k = 0; k < a->values.size(); ++k) a->values[k] = scale * std::fmod(k * 0.618034, 1.0);
  return a;
}

const char* const kUsage =
    "Usage: [histogram, reach, contrast, inside, fill, upright, ring] = targetlook(image, share, "
    "centre, shape, points, weights, edges, surround, f);";

// Each refusal, by its message and identifier, leaves nothing behind; the
// first failed check wins.
TEST(TargetlookEntry, RefusesWithTheFirstFailedCheck) {
  // These sizes fit together: 8 shares are 2^3, so B is 2 and there must be 3 edges, and points
  // and weights both have P = 5 columns.
  const Array image = varied({6, 7, 3}, 255), share = varied({8, 1}, 1), centre = doubles({2, 1}, {3, 4}),
              shape = doubles({3, 1}, {2, 1, 0.3}), points = varied({2, 5}, 1),
              weights = varied({3, 5}, 1), edges = doubles({1, 3}, {0, 128, 256}),
              surround = doubles({1, 1}, {1.5}), f = doubles({1, 1}, {2});
  const std::vector<const mxArray*> good = {image.get(),   share.get(),   centre.get(),
                                            shape.get(),   points.get(),  weights.get(),
                                            edges.get(),   surround.get(), f.get()};
  // 9 is no cube, 4 edges would need B = 3, and row_centre has the right count of values but lies
  // the wrong way. A NaN compares false with both neighbours, so a plain test for a decrease would
  // miss edges_nan.
  const Array flat = doubles({6, 7}), share_9 = doubles({9, 1}), row_centre = doubles({1, 2}),
              shape_2 = doubles({2, 1}), points_3 = doubles({3, 5}), weights_2 = doubles({2, 5}),
              weights_4 = doubles({3, 4}), edges_4 = doubles({1, 4}, {0, 1, 2, 3}),
              edges_nan = doubles({1, 3}, {0, NAN, 256}), edges_down = doubles({3, 1}, {0, 200, 100}),
              pair = doubles({1, 2}), none = doubles({0, 0}), single = array(mxSINGLE_CLASS, {1, 1});
  // Copies the valid list, so one row's swap cannot reach another; position counts from 0, so 4
  // replaces the Fifth input.
  auto with = [&good](int position, const Array& argument) {
    std::vector<const mxArray*> arguments = good;
    arguments[position] = argument.get();
    return arguments;
  };
  // Rows with two faults fix the order of the checks: a 1 x 1 single image is refused for its
  // type, not its shape, and the last row's flat image is reported ahead of its 9 shares.
  struct Row {
    std::vector<const mxArray*> arguments;
    std::string identifier, message;
  } rows[] = {
      {{}, "inputCount", kUsage},
      {{good.begin(), good.end() - 1}, "inputCount", kUsage},
      {with(0, flat), "imageShape", "First input must be an n x m x 3 array"},
      {with(0, single), "imageType", "First input must be a full real double array"},
      {with(1, share_9), "shareShape",
       "Second input must be a vector of B^3 values, B a whole number from 1 to 256"},
      {with(2, row_centre), "centreShape", "Third input must be a 2 x 1 column"},
      {with(3, shape_2), "shapeShape", "Fourth input must be a 3 x 1 column"},
      {with(4, points_3), "pointsShape", "Fifth input must be a 2 x P array"},
      {with(5, weights_2), "weightsShape",
       "Sixth input must be a 3 x P array with the Fifth input's P columns"},
      {with(5, weights_4), "weightsShape",
       "Sixth input must be a 3 x P array with the Fifth input's P columns"},
      {with(6, edges_4), "edgesShape",
       "Seventh input must be a vector of B + 1 edges, B^3 the Second input's length"},
      {with(6, edges_nan), "edgesOrder", "Seventh input must be non-decreasing edges without NaN"},
      {with(6, edges_down), "edgesOrder", "Seventh input must be non-decreasing edges without NaN"},
      {with(7, pair), "surroundShape", "Eighth input must be a number"},
      {with(7, single), "surroundType", "Eighth input must be a full real double array"},
      {with(8, none), "factorShape", "Ninth input must be a number"},
      {[&] { auto a = with(0, flat); a[1] = share_9.get(); return a; }(), "imageShape",
       "First input must be an n x m x 3 array"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const testhost::Call call = testhost::call(1, row.arguments);
    EXPECT_EQ(row.message, call.error);
    EXPECT_EQ("colourpf:targetlook:" + row.identifier, call.identifier);
    EXPECT_TRUE(call.left_nothing());
  }
}

// The results are the core's, in their shapes, stored in the slots asked
// for (the first always); nothing is allocated.
TEST(TargetlookEntry, ResultsAreTheCoresInTheSlotsAskedFor) {
  // 27 shares are 3^3, so B is 3 with 4 edges. Shares lie in a row and edges in a column, the
  // reverse of the refusal test, so both directions are covered.
  const Array image = varied({9, 8, 3}, 255), share = varied({1, 27}, 1),
              centre = doubles({2, 1}, {4.2, 5.1}), shape = doubles({3, 1}, {3, 2, 0.4}),
              points = varied({2, 6}, 2), weights = varied({3, 6}, 1),
              edges = doubles({4, 1}, {0, 90, 170, 256}), surround = doubles({1, 1}, {1.6}),
              f = doubles({1, 1}, {3});
  std::vector<double> histogram(27, 0), ring(27, 0);
  TargetLook look;
  target_look(image->values.data(), 9, 8, share->values.data(), 3, edges->values.data(),
              centre->values.data(), shape->values.data(), points->values.data(), 6,
              weights->values.data(), 1.6, 3, histogram.data(), ring.data(), &look);
  // Listed in the order of the outputs in kUsage, since slot k is compared with want[k].
  const std::vector<std::vector<double>> want = {
      histogram, {look.reach[0], look.reach[1]}, {look.contrast}, {look.inside}, {look.fill},
      {look.upright[0], look.upright[1]}, ring};
  for (int nlhs = 0; nlhs <= 7; ++nlhs) {
    SCOPED_TRACE(nlhs);
    const testhost::Call call =
        testhost::call(nlhs, {image.get(), share.get(), centre.get(), shape.get(), points.get(),
                              weights.get(), edges.get(), surround.get(), f.get()});
    ASSERT_EQ("", call.error);
    for (int k = 0; k < std::max(1, nlhs); ++k) {
      EXPECT_EQ((std::vector<mwSize>{want[k].size(), 1}), testhost::sizes(*call.results[k]));
      EXPECT_EQ(want[k], testhost::values(*call.results[k]));
    }
    EXPECT_FALSE(call.slots_overrun);
    EXPECT_EQ(0, call.blocks_allocated);
    EXPECT_FALSE(call.arguments_changed);
  }
}

}  // namespace
