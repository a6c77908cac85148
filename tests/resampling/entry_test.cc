/*
 * Calls the entry point through testhost::call and checks the error, the result, the arrays and
 * blocks used, and how far std::rand() moved. Expected draws are read after seeding; the same seed
 * is then set again before the call, so the next std::rand() shows how many draws it took. The
 * expected indices come from resample_indices, fed those same values through fixed_draws. The C
 * library's generator and fixed_draws are global state, so each is set just before use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixed_draws.h"
#include "resampling/resample_indices.h"
#include "test_host.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

constexpr unsigned kSeed = 31;

// The first count values of the C library's sequence after srand(kSeed).
std::vector<int> rand_values(size_t count) {
  std::srand(kSeed);
  std::vector<int> values(count);
  for (int& v : values) v = std::rand();
  return values;
}

TEST(LotdrawEntry, RefusesWithoutDrawingOrAllocating) {
  // The large sizes sit just past the limits: huge has 2^31 = 2147483648 elements, one too many.
  // Two of the empties would pass if cut to 32 bits: 65536 * 65536 = 2^32 columns become 0, as
  // does a dimension of 2^32, leaving 0 x 0, a shape that is accepted.
  const Array p = doubles({3, 1}), single = array(mxSINGLE_CLASS, {3, 1}),
              integer = array(mxINT32_CLASS, {1, 3}), logical = array(mxLOGICAL_CLASS, {1, 3}),
              text = array(mxCHAR_CLASS, {1, 3}), cell = array(mxCELL_CLASS, {1, 1}),
              structure = array(mxSTRUCT_CLASS, {1, 1}), handle = array(mxFUNCTION_CLASS, {1, 1}),
              complex = array(mxDOUBLE_CLASS, {3, 1}, true),
              sparse = array(mxDOUBLE_CLASS, {3, 1}, false, true),
              single_matrix = array(mxSINGLE_CLASS, {2, 2}),
              huge = testhost::unstored({1, mwSize{1} << 31}), square = doubles({2, 2}),
              rows0 = doubles({0, 3}), columns0 = doubles({3, 0}), matrix = doubles({2, 3}),
              pages = doubles({2, 1, 2}),
              // No elements, but more columns than a 32-bit count holds.
              wide_empty = testhost::unstored({0, 65536, 65536}),
              // No elements, but a size past the 32-bit range.
              long_empty = testhost::unstored({mwSize{1} << 31, 0}),
              wide_long_empty = testhost::unstored({0, mwSize{1} << 32});
  const char* usage = "indice = wheelpick(p)";
  const char* kind = "p must be a full real double array";
  const char* shape = "p must be (N x 1) or (1 x N).";
  // Rows that break several rules fix the order of the checks: single_matrix fails on type before
  // shape, huge on element count before dimension, wide_long_empty on dimension before shape.
  struct Row {
    std::vector<const mxArray*> arguments;
    const char* identifier;  // after colourpf:lotdraw:
    const char* message;
  } rows[] = {
      {{}, "inputCount", usage},
      {{p.get(), p.get()}, "inputCount", usage},
      {{single.get()}, "weightsType", kind},
      {{integer.get()}, "weightsType", kind},
      {{logical.get()}, "weightsType", kind},
      {{text.get()}, "weightsType", kind},
      {{cell.get()}, "weightsType", kind},
      {{structure.get()}, "weightsType", kind},
      {{handle.get()}, "weightsType", kind},
      {{complex.get()}, "weightsType", kind},
      {{sparse.get()}, "weightsType", kind},
      {{single_matrix.get()}, "weightsType", kind},
      {{huge.get()}, "weightsElements", "p has more than 2147483647 elements"},
      {{long_empty.get()}, "weightsSize", "p has a dimension above 2147483647"},
      {{wide_long_empty.get()}, "weightsSize", "p has a dimension above 2147483647"},
      {{square.get()}, "weightsShape", shape},
      {{rows0.get()}, "weightsShape", shape},
      {{columns0.get()}, "weightsShape", shape},
      {{matrix.get()}, "weightsShape", shape},
      {{pages.get()}, "weightsShape", shape},
      {{wide_empty.get()}, "weightsShape", shape},
  };
  // The value std::rand() must still give after a refused call. Each row seeds again, because its
  // last check consumes this value.
  const int first = rand_values(1)[0];
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    std::srand(kSeed);
    const testhost::Call call = testhost::call(1, row.arguments);
    EXPECT_EQ(row.message, call.error);
    EXPECT_EQ(std::string("colourpf:lotdraw:") + row.identifier, call.identifier);
    EXPECT_TRUE(call.left_nothing());
    EXPECT_EQ(first, std::rand());
  }
}

// Each accepted shape gives its result shape and the resample of the next
// n + 1 values of the C library's sequence, and moves it on by n + 1.
TEST(LotdrawEntry, ShapesAndDraws) {
  // Lengths 4096 and 4097 lie on either side of the stack limit; 1 x 2 x 2 has its later
  // dimensions folded into 2 * 2 = 4 columns.
  struct Row {
    std::vector<mwSize> p, result;
  } rows[] = {
      {{3, 1}, {3, 1}}, {{1, 3}, {1, 3}}, {{1, 1}, {1, 1}}, {{1, 2, 2}, {1, 4}},
      {{4096, 1}, {4096, 1}}, {{1, 4097}, {1, 4097}}, {{5000, 1}, {5000, 1}},
      {{0, 0}, {0, 0}}, {{0, 1}, {0, 1}}, {{1, 0}, {1, 0}},
      {{1, 0, 3}, {1, 0}},
  };
  for (const Row& row : rows) {
    const Array p = doubles(row.p);
    const size_t n = p->values.size();
    SCOPED_TRACE(std::to_string(n) + " weights");
    for (size_t k = 0; k < n; ++k) p->values[k] = k % 3 == 1 ? 0 : 1 + k % 4;
    // The last value is the one std::rand() must give after the call: 3 weights need 5 values,
    // four for the call and the fifth to compare. An empty p draws nothing, so the first value
    // must still come next.
    const std::vector<int> sequence = rand_values(n == 0 ? 1 : n + 2);

    std::srand(kSeed);
    const testhost::Call call = testhost::call(1, {p.get()});
    ASSERT_EQ("", call.error);
    EXPECT_EQ(sequence.back(), std::rand());
    EXPECT_EQ(row.result, testhost::sizes(*call.results[0]));
    EXPECT_EQ(1, call.arrays_created);
    EXPECT_EQ(0, call.arrays_reclaimed);
    // The weight totals of up to 4096 weights are on the stack.
    EXPECT_EQ(n > 4096 ? 1 : 0, call.blocks_allocated);
    EXPECT_EQ(call.blocks_allocated, call.blocks_freed);
    EXPECT_FALSE(call.arguments_changed);

    std::vector<double> weight_totals(n), variate_totals(n), want(n);
    // Replays the values the call drew; the extra last one stays unserved. With equal draws the
    // indices must match exactly.
    set_fixed_draws(sequence);
    resample_indices(p->values.data(), weight_totals.data(), variate_totals.data(), want.data(),
                     static_cast<int32_t>(n), serve_fixed_draws);
    EXPECT_EQ(want, testhost::values(*call.results[0]));
  }
}

TEST(LotdrawEntry, ResultGoesToTheFirstSlotOnly) {
  const Array p = doubles({1, 4}, {1, 2, 3, 4});
  // With nlhs 0 MATLAB still has a first slot, for ans, so a result is expected there too.
  for (int nlhs : {0, 1, 2}) {
    const testhost::Call call = testhost::call(nlhs, {p.get()});
    ASSERT_EQ("", call.error);
    EXPECT_FALSE(call.slots_overrun);
    EXPECT_EQ(1, call.arrays_created);
    ASSERT_TRUE(call.results[0] != nullptr);
    EXPECT_EQ((std::vector<mwSize>{1, 4}), testhost::sizes(*call.results[0]));
    for (size_t k = 1; k < call.results.size(); ++k) EXPECT_TRUE(call.results[k] == nullptr);
  }
}

}  // namespace
