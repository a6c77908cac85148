/*
 * Calls the blockmean entry through the test host with arrays made here, and checks the error,
 * identifier, result and memory counts that the call reports. Tables of rows drive most tests:
 * refusals name the expected check, while accepted inputs are compared exactly with a reference. A
 * uint8 image is held against the same numbers as doubles, and doubles against block_means called
 * directly, so the second comparison anchors the first. Boxes of blocks are given to the entry
 * from 1 and to block_means from 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "reduction/block_means.h"
#include "test_host.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

// Texts shared by several rows and compared whole with the reported error, so a change of wording
// in the entry has to be made here too.
const char* const kUsage = "Usage: small = blockmean(img, f, blocks);";
const char* const kFactor = "Second input must be a whole number from 1 to 2147483647";
const char* const kBlocks = "Third input must be four whole numbers [x y w h] of blocks within the image";
const char* const kImageType = "First input must be a full real double or uint8 array";

// Repeats a ramp of eleven steps and adds a slow rise, so that elements eleven apart still differ:
// element 1 is 0.751 and element 12 is 0.762.
Array counting(std::vector<mwSize> sizes) {
  Array a = doubles(std::move(sizes));
  for (size_t k = 0; k < a->values.size(); ++k) a->values[k] = (k % 11) * 0.75 + k * 1e-3;
  return a;
}

// A uint8 array of every byte value, 255 at every fifth element.
Array bytes(std::vector<mwSize> sizes) {
  Array a = array(mxUINT8_CLASS, std::move(sizes));
  // The remainder keeps the numbers within a byte: element 7 gives 259, stored as 3.
  for (size_t k = 0; k < a->values.size(); ++k) a->values[k] = k % 5 == 0 ? 255 : (k * 37) % 256;
  return a;
}

// An array of the class, sizes and kind, not double or uint8 or not full real.
Array of_class(mxClassID class_id, bool complex = false, bool sparse = false) {
  // The 4 x 6 x 3 shape is one the entry accepts for a double image, so a refusal comes from the
  // class, complexity or sparsity.
  return array(class_id, {4, 6, 3}, complex, sparse);
}

TEST(BlockmeanEntry, RefusesWithTheFirstFailedCheck) {
  // 65536 x 32768 x 2 is 4294967296 elements, over the limit of 2147483647 although each size
  // alone is far below it. The class is changed afterwards to put a uint8 image through the same
  // check.
  Array huge_bytes = testhost::unstored({1u << 16, 1u << 15, 2});
  huge_bytes->class_id = mxUINT8_CLASS;
  // With f = 2 the 4 x 6 image has three columns and two rows of blocks, so the box in all covers
  // it exactly. Against that, wide asks for four columns, deep starts at row 2 and would end at
  // row 3, and at_end starts at column 4. The values in square would make a valid box, so its 2 x
  // 2 shape is what fails. As a factor, too_big is 2^32, a whole number that would wrap to 0 in 32
  // bits.
  const Array img = counting({4, 6, 3}), two = doubles({1, 1}, {2}), cell = array(mxCELL_CLASS, {1, 1}),
              huge = testhost::unstored({1u << 16, 1u << 15, 2}), four_d = doubles({2, 2, 3, 2}),
              four_d_bytes = bytes({2, 2, 3, 2}),
              zero = doubles({1, 1}, {0}), half = doubles({1, 1}, {2.5}),
              negative = doubles({1, 1}, {-2}), too_big = doubles({1, 1}, {4294967296.0}),
              nan = doubles({1, 1}, {std::nan("")}), pair = doubles({1, 2}, {2, 2}),
              empty = doubles({0, 0}), text = array(mxCHAR_CLASS, {1, 1}),
              f_complex = array(mxDOUBLE_CLASS, {1, 1}, true), all = doubles({1, 4}, {1, 1, 3, 2}),
              wide = doubles({1, 4}, {1, 1, 4, 2}), deep = doubles({4, 1}, {1, 2, 1, 2}),
              at_end = doubles({1, 4}, {4, 1, 1, 1}), zeroth = doubles({1, 4}, {0, 1, 1, 1}),
              fraction = doubles({1, 4}, {1, 1.5, 1, 1}), negative_w = doubles({1, 4}, {2, 1, -1, 1}),
              three = doubles({1, 3}, {1, 1, 1}), square = doubles({2, 2}, {1, 1, 1, 1}),
              box_nan = doubles({1, 4}, {1, 1, std::nan(""), 1}),
              box_int = array(mxINT32_CLASS, {1, 4});
  // Borrowed pointers: the handles above own the arrays and must outlive the table and its calls.
  const mxArray *i = img.get(), *f = two.get();
  struct Row {
    // The length is the number of inputs passed, from none to four.
    std::vector<const mxArray*> arguments;
    const char* identifier;  // after colourpf:blockmean:
    const char* message;
  } rows[] = {
      {{}, "inputCount", kUsage},
      {{i}, "inputCount", kUsage},
      {{i, f, all.get(), f}, "inputCount", kUsage},
      {{cell.get(), f}, "imageType", kImageType},
      {{huge.get(), f}, "imageElements", "First input has more than 2147483647 elements"},
      {{huge_bytes.get(), f}, "imageElements", "First input has more than 2147483647 elements"},
      {{four_d.get(), f}, "imageShape", "First input must be an n x m or n x m x k array"},
      {{four_d_bytes.get(), f}, "imageShape", "First input must be an n x m or n x m x k array"},
      {{i, zero.get()}, "factor", kFactor},
      {{i, half.get()}, "factor", kFactor},
      {{i, negative.get()}, "factor", kFactor},
      {{i, too_big.get()}, "factor", kFactor},
      {{i, nan.get()}, "factor", kFactor},
      {{i, pair.get()}, "factor", kFactor},
      {{i, empty.get()}, "factor", kFactor},
      {{i, text.get()}, "factor", kFactor},
      {{i, f_complex.get()}, "factor", kFactor},
      {{i, cell.get()}, "factor", kFactor},
      {{i, f, wide.get()}, "blocks", kBlocks},
      {{i, f, deep.get()}, "blocks", kBlocks},
      {{i, f, at_end.get()}, "blocks", kBlocks},
      {{i, f, zeroth.get()}, "blocks", kBlocks},
      {{i, f, fraction.get()}, "blocks", kBlocks},
      {{i, f, negative_w.get()}, "blocks", kBlocks},
      {{i, f, three.get()}, "blocks", kBlocks},
      {{i, f, square.get()}, "blocks", kBlocks},
      {{i, f, box_nan.get()}, "blocks", kBlocks},
      {{i, f, box_int.get()}, "blocks", kBlocks},
      {{i, f, cell.get()}, "blocks", kBlocks},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const testhost::Call call = testhost::call(1, row.arguments);
    EXPECT_EQ(row.message, call.error);
    EXPECT_EQ(std::string("colourpf:blockmean:") + row.identifier, call.identifier);
    // A refusal must also leave nothing behind in the host, whichever check raised it.
    EXPECT_TRUE(call.left_nothing());
  }
}

TEST(BlockmeanEntry, RefusesAnImageNeitherFullRealDoubleNorFullRealUint8) {
  // A valid factor, so that the image is the one input that can be refused.
  const Array two = doubles({1, 1}, {2});
  const struct Row {
    const char* what;
    // Held by handle, which keeps each image alive for as long as the table.
    Array image;
  } rows[] = {
      {"single", of_class(mxSINGLE_CLASS)},     {"int8", of_class(mxINT8_CLASS)},
      {"int16", of_class(mxINT16_CLASS)},       {"uint16", of_class(mxUINT16_CLASS)},
      {"int32", of_class(mxINT32_CLASS)},       {"uint32", of_class(mxUINT32_CLASS)},
      {"int64", of_class(mxINT64_CLASS)},       {"uint64", of_class(mxUINT64_CLASS)},
      {"logical", of_class(mxLOGICAL_CLASS)},   {"char", of_class(mxCHAR_CLASS)},
      {"complex double", of_class(mxDOUBLE_CLASS, true)},
      {"complex uint8", of_class(mxUINT8_CLASS, true)},
      {"sparse double", of_class(mxDOUBLE_CLASS, false, true)},
      {"sparse logical", of_class(mxLOGICAL_CLASS, false, true)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const testhost::Call call = testhost::call(1, {row.image.get(), two.get()});
    EXPECT_EQ(kImageType, call.error);
    EXPECT_EQ("colourpf:blockmean:imageType", call.identifier);
    EXPECT_TRUE(call.left_nothing());
  }
}

// A uint8 image gives, in double, what the same image as doubles gives.
TEST(BlockmeanEntry, AUint8ImageGivesTheMeansOfTheSameImageAsDoubles) {
  // The rows include an image with no rows and a factor of 7 larger than both sides of a 4 x 6
  // image, which leave no whole blocks. The box {2, 3, 3, 2} takes columns 2 to 4 and rows 3 to 4
  // of the five columns and four rows that f = 3 gives on 12 x 15.
  struct Row {
    std::vector<mwSize> image;
    double f;
    std::vector<double> blocks;  // [x y w h] from 1; none for all
  } rows[] = {
      {{4, 6, 3}, 2, {}},  {{5, 7, 3}, 3, {}},         {{9, 9}, 1, {}},
      {{4, 6, 3}, 7, {}},  {{0, 6, 3}, 2, {}},         {{12, 15, 3}, 3, {2, 3, 3, 2}},
      {{30, 29}, 9, {}},   {{30, 40, 3}, 13, {2, 1, 1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "f = " << row.f << ", " << row.blocks.size() << " block values");
    // The double image is built from the uint8 image's own values, so the two calls differ in
    // class alone.
    const Array img = bytes(row.image), as_doubles = doubles(row.image, img->values),
                f = doubles({1, 1}, {row.f}), blocks = doubles({1, 4}, row.blocks);
    std::vector<const mxArray*> arguments = {img.get(), f.get()}, want_arguments = {as_doubles.get(), f.get()};
    // Without a box the third input is left out altogether rather than passed empty, which
    // exercises the entry's default of all whole blocks.
    if (!row.blocks.empty()) {
      arguments.push_back(blocks.get());
      want_arguments.push_back(blocks.get());
    }
    const testhost::Call want = testhost::call(1, want_arguments), call = testhost::call(1, arguments);
    // Stops the test here on an error, since the lines below read the first result.
    ASSERT_EQ("", call.error);
    EXPECT_TRUE(mxIsDouble(call.results[0].get()));
    EXPECT_EQ(testhost::sizes(*want.results[0]), testhost::sizes(*call.results[0]));
    EXPECT_EQ(testhost::values(*want.results[0]), testhost::values(*call.results[0]));
    // The uint8 call may create its result and nothing more; widening the image into a temporary
    // block from the host would fail here.
    EXPECT_EQ(0, call.blocks_allocated);
    EXPECT_EQ(1, call.arrays_created);
    EXPECT_FALSE(call.arguments_changed);
  }
}

// The result's sizes for each shape, factor and box of blocks, and its
// values the core's.
TEST(BlockmeanEntry, ResultIsTheCoresReductionInTheImagesShape) {
  // Sizes round down, so 5 x 7 with f = 2 gives 2 x 3, and 4 x 6 with f = 5 gives 0 x 1. A third
  // size of 1 is dropped from the result, as for 6 x 6 x 1. The box {6, 5, 0, 0} starts one past
  // the last of five columns and four rows and is accepted because it is empty.
  struct Row {
    std::vector<mwSize> image;
    double f;
    std::vector<double> blocks;  // [x y w h] from 1; none for all
    std::vector<mwSize> result;
  } rows[] = {
      {{4, 6, 3}, 2, {}, {2, 3, 3}},          {{4, 6, 3}, 1, {}, {4, 6, 3}},
      {{5, 7, 3}, 2, {}, {2, 3, 3}},          {{9, 9}, 3, {}, {3, 3}},
      {{4, 6, 3}, 5, {}, {0, 1, 3}},          {{4, 6, 3}, 7, {}, {0, 0, 3}},
      {{0, 6, 3}, 2, {}, {0, 3, 3}},          {{6, 6, 1}, 2, {}, {3, 3}},
      {{12, 15, 3}, 3, {2, 3, 3, 2}, {2, 3, 3}}, {{12, 15, 3}, 3, {6, 5, 0, 0}, {0, 0, 3}},
      {{12, 15, 3}, 3, {1, 1, 5, 4}, {4, 5, 3}}, {{9, 9}, 1, {9, 9, 1, 1}, {1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "f = " << row.f << ", " << row.blocks.size() << " block values");
    const Array img = counting(row.image), f = doubles({1, 1}, {row.f}),
                blocks = doubles({1, 4}, row.blocks);
    std::vector<const mxArray*> arguments = {img.get(), f.get()};
    if (!row.blocks.empty()) arguments.push_back(blocks.get());
    const testhost::Call call = testhost::call(1, arguments);
    ASSERT_EQ("", call.error);
    EXPECT_EQ(row.result, testhost::sizes(*call.results[0]));
    // A two-dimensional image counts as one plane.
    const int n = static_cast<int>(row.image[0]), m = static_cast<int>(row.image[1]),
              planes = row.image.size() > 2 ? static_cast<int>(row.image[2]) : 1,
              factor = static_cast<int>(row.f);
    // Integer division drops the ragged last rows and columns, as the entry must when no box is
    // given.
    int X0 = 0, Y0 = 0, C = m / factor, R = n / factor;
    if (!row.blocks.empty()) {
      // Turns the box's start from 1-based to 0-based; x is the column and y the row. {2, 3, 3, 2}
      // becomes X0 = 1, Y0 = 2, C = 3, R = 2.
      X0 = static_cast<int>(row.blocks[0]) - 1;
      Y0 = static_cast<int>(row.blocks[1]) - 1;
      C = static_cast<int>(row.blocks[2]);
      R = static_cast<int>(row.blocks[3]);
    }
    // Has no elements when a side has no blocks, and the comparison then expects an empty result.
    std::vector<double> want(R * C * planes);
    block_means(testhost::values(*img).data(), n, m, planes, factor, X0, Y0, C, R, want.data());
    EXPECT_EQ(want, testhost::values(*call.results[0]));
    // Scratch blocks are allowed for a double image, provided that as many are freed as were
    // allocated.
    EXPECT_EQ(call.blocks_allocated, call.blocks_freed);
    EXPECT_FALSE(call.arguments_changed);
  }
}

// The factor is 1 because a logical holds 0 or 1 and a factor of 0 is refused. The results for
// int32 and logical are compared with that of the double 1.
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
