#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reduction/block_means.h"
#include "test_host.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

const char* const kFactor = "Second input must be a whole number from 1 to 2147483647";

Array counting(std::vector<mwSize> sizes) {
  Array a = doubles(std::move(sizes));
  for (size_t k = 0; k < a->values.size(); ++k) a->values[k] = (k % 11) * 0.75 + k * 1e-3;
  return a;
}

TEST(BlockmeanEntry, RefusesWithTheFirstFailedCheck) {
  const Array img = counting({4, 6, 3}), two = doubles({1, 1}, {2}),
              single = array(mxSINGLE_CLASS, {4, 6, 3}), complex = array(mxDOUBLE_CLASS, {4, 6}, true),
              sparse = array(mxDOUBLE_CLASS, {4, 6}, false, true), cell = array(mxCELL_CLASS, {1, 1}),
              huge = testhost::unstored({1u << 16, 1u << 15, 2}), four_d = doubles({2, 2, 3, 2}),
              zero = doubles({1, 1}, {0}), half = doubles({1, 1}, {2.5}),
              negative = doubles({1, 1}, {-2}), too_big = doubles({1, 1}, {4294967296.0}),
              nan = doubles({1, 1}, {std::nan("")}), pair = doubles({1, 2}, {2, 2}),
              empty = doubles({0, 0}), text = array(mxCHAR_CLASS, {1, 1}),
              f_complex = array(mxDOUBLE_CLASS, {1, 1}, true);
  const mxArray *i = img.get(), *f = two.get();
  struct Row {
    std::vector<const mxArray*> arguments;
    const char* message;
  } rows[] = {
      {{}, "Usage: small = blockmean(img, f);"},
      {{i}, "Usage: small = blockmean(img, f);"},
      {{i, f, f}, "Usage: small = blockmean(img, f);"},
      {{single.get(), f}, "First input must be a full real double array"},
      {{complex.get(), f}, "First input must be a full real double array"},
      {{sparse.get(), f}, "First input must be a full real double array"},
      {{cell.get(), f}, "First input must be a full real double array"},
      {{huge.get(), f}, "First input has more than 2147483647 elements"},
      {{four_d.get(), f}, "First input must be an n x m or n x m x k array"},
      {{i, zero.get()}, kFactor},
      {{i, half.get()}, kFactor},
      {{i, negative.get()}, kFactor},
      {{i, too_big.get()}, kFactor},
      {{i, nan.get()}, kFactor},
      {{i, pair.get()}, kFactor},
      {{i, empty.get()}, kFactor},
      {{i, text.get()}, kFactor},
      {{i, f_complex.get()}, kFactor},
      {{i, cell.get()}, kFactor},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const testhost::Call call = testhost::call(1, row.arguments);
    EXPECT_EQ(row.message, call.error);
    EXPECT_TRUE(call.left_nothing());
  }
}

// The result's sizes for each shape and factor, and its values the core's.
TEST(BlockmeanEntry, ResultIsTheCoresReductionInTheImagesShape) {
  struct Row {
    std::vector<mwSize> image;
    double f;
    std::vector<mwSize> result;
  } rows[] = {
      {{4, 6, 3}, 2, {2, 3, 3}}, {{4, 6, 3}, 1, {4, 6, 3}}, {{5, 7, 3}, 2, {2, 3, 3}},
      {{9, 9}, 3, {3, 3}},       {{4, 6, 3}, 5, {0, 1, 3}}, {{4, 6, 3}, 7, {0, 0, 3}},
      {{0, 6, 3}, 2, {0, 3, 3}}, {{6, 6, 1}, 2, {3, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "f = " << row.f);
    const Array img = counting(row.image), f = doubles({1, 1}, {row.f});
    const testhost::Call call = testhost::call(1, {img.get(), f.get()});
    ASSERT_EQ("", call.error);
    EXPECT_EQ(row.result, testhost::sizes(*call.results[0]));
    const int n = static_cast<int>(row.image[0]), m = static_cast<int>(row.image[1]),
              planes = row.image.size() > 2 ? static_cast<int>(row.image[2]) : 1;
    std::vector<double> want((n / static_cast<int>(row.f)) * (m / static_cast<int>(row.f)) * planes);
    block_means(testhost::values(*img).data(), n, m, planes, static_cast<int>(row.f), want.data());
    EXPECT_EQ(want, testhost::values(*call.results[0]));
    EXPECT_EQ(call.blocks_allocated, call.blocks_freed);
    EXPECT_FALSE(call.arguments_changed);
  }
}

TEST(BlockmeanEntry, AFactorOfAnyNumericClassOrLogical) {
  const Array img = counting({4, 4, 3}), as_double = doubles({1, 1}, {1});
  Array as_int = array(mxINT32_CLASS, {1, 1}), as_logical = array(mxLOGICAL_CLASS, {1, 1});
  as_int->values[0] = 1;
  as_logical->values[0] = 1;
  const testhost::Call want = testhost::call(1, {img.get(), as_double.get()});
  for (const Array* f : {&as_int, &as_logical}) {
    const testhost::Call call = testhost::call(1, {img.get(), f->get()});
    ASSERT_EQ("", call.error);
    EXPECT_EQ(testhost::values(*want.results[0]), testhost::values(*call.results[0]));
  }
}

}  // namespace
