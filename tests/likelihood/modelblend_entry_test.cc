/*
 * Calls the modelblend entry through testhost::call and checks its refusals by text and
 * identifier, and its results by exact equality with model_blend run directly on the same values.
 * The first input sets the length n that the other columns must match, so the refusals mostly vary
 * a length or turn a column into a row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "likelihood/model_blend.h"
#include "test_host.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

// Builds an n x 1 column of values from 0 to below scale. Columns of different scale differ from
// the second value on, so swapped arguments would show: at k 1, scale 0.3 gives about 0.185 and
// 0.2 about 0.124.
Array varied(mwSize n, double scale) {
  Array a = doubles({n, 1});
  for (size_t k = 0; k < a->values.size(); ++k) a->values[k] = scale * std::fmod(k * 0.618034, 1.0);
  return a;
}

// Each refusal leaves nothing behind; the first failed check wins.
TEST(ModelblendEntry, RefusesWithTheFirstFailedCheck) {
  // row has the same 4 values' worth of elements as column, so only its orientation can be
  // refused; longer is a proper column with one value too many.
  const Array column = varied(4, 1), number = doubles({1, 1}, {0.5}), row = doubles({1, 4}),
              longer = varied(5, 1), pair = doubles({2, 1}), single = array(mxSINGLE_CLASS, {4, 1});
  // The same column serves in five positions and the same number in three, which is enough where
  // only shapes are checked.
  const std::vector<const mxArray*> good = {column.get(), column.get(), column.get(),
                                            column.get(), number.get(), column.get(),
                                            number.get(), number.get()};
  auto with = [&good](int position, const Array& argument) {
    std::vector<const mxArray*> arguments = good;
    arguments[position] = argument.get();
    return arguments;
  };
  const std::string same = " input must be a column of the First input's n values";
  // The eighth input may be a number or a column of n, so its misfit is the 5-value column; the
  // 4-value one, refused for the seventh, would fit there. The last row spoils both the second and
  // fifth inputs and expects the second's message.
  struct Row {
    std::vector<const mxArray*> arguments;
    std::string identifier, message;
  } rows[] = {
      {{good.begin(), good.end() - 1}, "inputCount",
       "Usage: [target, surround, weights, root, share] = modelblend(target, surround, histogram, "
       "ring, rate, frame, mix, lookalike);"},
      {with(0, row), "targetShape", "First input must be an n x 1 column"},
      {with(0, single), "targetType", "First input must be a full real double array"},
      {with(1, longer), "surroundShape", "Second" + same},
      {with(2, row), "histogramShape", "Third" + same},
      {with(3, longer), "ringShape", "Fourth" + same},
      {with(4, pair), "rateShape", "Fifth input must be a number"},
      {with(5, row), "frameShape", "Sixth" + same},
      {with(6, column), "mixShape", "Seventh input must be a number"},
      {with(7, longer), "lookalikeShape",
       "Eighth input must be a number or a column of the First input's n values"},
      {[&] { auto a = with(1, longer); a[4] = pair.get(); return a; }(), "surroundShape",
       "Second" + same},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    // Asks for all five results, so a refusal is tested with every slot requested.
    const testhost::Call call = testhost::call(5, r.arguments);
    EXPECT_EQ(r.message, call.error);
    EXPECT_EQ("colourpf:modelblend:" + r.identifier, call.identifier);
    EXPECT_TRUE(call.left_nothing());
  }
}

// The results are the core's, n x 1 each, in the slots asked for (the
// first always), a look-alike number standing for every cell.
TEST(ModelblendEntry, ResultsAreTheCoresInTheSlotsAskedFor) {
  const mwSize n = 6;
  // The numbers 0.25, 0.5 and 0.125 are repeated in the direct call below and must be changed in
  // both places.
  const Array target = varied(n, 0.3), surround = varied(n, 0.2), histogram = varied(n, 0.5),
              ring = varied(n, 0.1), rate = doubles({1, 1}, {0.25}), frame = varied(n, 0.4),
              mix = doubles({1, 1}, {0.5}), lookalike = doubles({1, 1}, {0.125});
  std::vector<std::vector<double>> want(5, std::vector<double>(n));
  // The core reads a look-alike value per cell, so the single number given to the entry is spread
  // over n values here.
  const std::vector<double> every(n, 0.125);
  model_blend(target->values.data(), surround->values.data(), histogram->values.data(),
              ring->values.data(), 0.25, frame->values.data(), 0.5, every.data(),
              static_cast<int32_t>(n), static_cast<int32_t>(n), want[0].data(), want[1].data(),
              want[2].data(), want[3].data(), want[4].data());
  // Counts from 0 to 5 show that a result does not depend on how many others are asked for.
  for (int nlhs = 0; nlhs <= 5; ++nlhs) {
    SCOPED_TRACE(nlhs);
    const testhost::Call call =
        testhost::call(nlhs, {target.get(), surround.get(), histogram.get(), ring.get(),
                              rate.get(), frame.get(), mix.get(), lookalike.get()});
    ASSERT_EQ("", call.error);
    // For nlhs 0 this still checks one result, the first.
    for (int k = 0; k < std::max(1, nlhs); ++k) {
      EXPECT_EQ((std::vector<mwSize>{n, 1}), testhost::sizes(*call.results[k]));
      EXPECT_EQ(want[k], testhost::values(*call.results[k]));
    }
    EXPECT_FALSE(call.slots_overrun);
    EXPECT_EQ(0, call.blocks_allocated);
  }
}

}  // namespace
