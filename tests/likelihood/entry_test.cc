/*
 * Calls the regionmeans entry through testhost::call with mxArray arguments and checks what comes
 * back. Refused calls are judged by error text and identifier, accepted ones by exact equality
 * with region_means run directly on the same values, and a large call by equal bytes under several
 * thread settings. Inputs come from a fixed formula, so a failure repeats from run to run. The
 * last test works on state of the whole process, the COLOURPF_THREADS variable and the worker
 * threads, and puts both back at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/threads.h"
#include "likelihood/region_means.h"
#include "test_host.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

const char* const kUsage =
    "Usage: means = regionmeans(image, share, centres, shapes, points, weights);";
// One text covers the different misfits: a length that is no cube (9 or 2), no values, B of 257,
// and values spread over more than one dimension (8 x 8, or 1 x 1 x 8).
const char* const kShare =
    "Second input must be a vector of B^3 values, B a whole number from 1 to 256";
// N is taken from the third input, so this one message answers both a wrong row count and a column
// count that disagrees with the centres.
const char* const kShapes = "Fourth input must be a 3 x N array with the Third input's N columns";
const char* const kWeights = "Sixth input must be an M x P array with the Fifth input's P columns";

// A double array of the given sizes holding values that vary.
Array varied(std::vector<mwSize> sizes, double scale) {
  Array a = doubles(std::move(sizes));
  // Multiples of 0.618034 less their whole part, so values stay in 0 to below scale and neighbours
  // differ. With scale 255 the first three are 0, about 157.6 and about 60.2. An array without
  // elements skips the loop.
  for (size_t k = 0; k < a->values.size(); ++k) a->values[k] = scale * std::fmod(k * 0.618034, 1.0);
  return a;
}

// The three type and size refusals of the argument of that name and
// ordinal, with an argument list that has each misfit in its place.
struct DoublesRow {
  // Counts from 0, as an index into the argument list, while ordinal is the word in the message:
  // position 0 goes with "First".
  int position;
  // Start of the identifier: "image" yields imageType, imageElements and imageSize.
  const char* what;
  const char* ordinal;
};

TEST(RegionmeansEntry, RefusesWithTheFirstFailedCheck) {
  // The first six arrays agree with one another: B is 8 (512 values), N 4, P 5 and M 2. The others
  // are each wrong for one position, mostly by a single dimension, so that a refusal can be pinned
  // to one check. share_big is the cube of 257, the first B past the limit.
  const Array image = varied({6, 7, 3}, 255), share = varied({512, 1}, 1),
              centres = varied({2, 4}, 6), shapes = varied({3, 4}, 3), points = varied({2, 5}, 1),
              weights = varied({2, 5}, 1), four_d = doubles({6, 7, 3, 2}), flat = doubles({6, 7}),
              two_planes = doubles({6, 7, 2}), four_planes = doubles({6, 7, 4}),
              share_9 = doubles({1, 9}), share_0 = doubles({0, 0}),
              share_1x0 = doubles({1, 0}), share_0x1 = doubles({0, 1}), share_matrix = doubles({8, 8}),
              share_3d = doubles({1, 1, 8}), share_big = testhost::unstored({1, 257 * 257 * 257}),
              share_2 = doubles({2, 1}), centres_3 = doubles({3, 4}), centres_t = doubles({4, 2}),
              centres_3d = doubles({2, 2, 2}), shapes_5 = doubles({3, 5}), shapes_2 = doubles({2, 4}),
              shapes_t = doubles({4, 3}), points_0 = doubles({0, 0}), points_1 = doubles({1, 5}),
              points_3d = doubles({2, 5, 1, 2}), weights_4 = doubles({2, 4}),
              weights_3d = doubles({2, 5, 2}), weights_0 = doubles({0, 0}),
              many_centres = doubles({2, 40000}), many_shapes = doubles({3, 40000}),
              no_points = doubles({2, 0}), many_weights = doubles({65536, 0});
  // These go into each of the six positions, where their sizes often misfit too. The type refusal
  // is still expected, so the type check has to come before the shape check.
  const Array misfits[] = {array(mxSINGLE_CLASS, {6, 7, 3}), array(mxDOUBLE_CLASS, {6, 7, 3}, true),
                           array(mxDOUBLE_CLASS, {6, 7}, false, true), array(mxCELL_CLASS, {1, 1}),
                           array(mxINT32_CLASS, {2, 4}), array(mxLOGICAL_CLASS, {2, 4}),
                           array(mxCHAR_CLASS, {1, 4})};
  // Each trips one limit only. huge has 2^16 x 2^15 x 2 = 2^32 elements though no dimension is
  // above 2147483647; wide has a dimension of 2^31, one above the limit, but no elements because
  // its first dimension is 0.
  const Array huge = testhost::unstored({1u << 16, 1u << 15, 2}),
              wide = testhost::unstored({0, mwSize{1} << 31, 3});
  // Holds bare pointers in the entry's argument order, so the arrays above must outlive the calls.
  const std::vector<const mxArray*> good = {image.get(), share.get(), centres.get(),
                                            shapes.get(), points.get(), weights.get()};
  // Good arguments with one replaced.
  auto with = [&good](int position, const Array& argument) {
    // Works on a copy, so good stays intact for the next row.
    std::vector<const mxArray*> arguments = good;
    arguments[position] = argument.get();
    return arguments;
  };
  struct Row {
    std::vector<const mxArray*> arguments;
    std::string identifier;  // after colourpf:regionmeans:
    std::string message;
  };
  // Begins with argument counts of 0, 5 and 7 around the right 6, then replaces one argument at a
  // time. The closing row needs five replaced together: its shapes agree with one another, so only
  // the result's size is left to refuse, 65536 x 40000 = 2621440000 values. With P 0 the weights
  // hold no values despite their 65536 rows.
  std::vector<Row> rows = {
      {{}, "inputCount", kUsage},
      {{good.begin(), good.end() - 1}, "inputCount", kUsage},
      {[&] { auto a = good; a.push_back(weights.get()); return a; }(), "inputCount", kUsage},
      {with(0, four_d), "imageShape", "First input must be an n x m x 3 array"},
      {with(0, flat), "imageShape", "First input must be an n x m x 3 array"},
      {with(0, two_planes), "imageShape", "First input must be an n x m x 3 array"},
      {with(0, four_planes), "imageShape", "First input must be an n x m x 3 array"},
      {with(1, share_9), "shareShape", kShare},
      {with(1, share_0), "shareShape", kShare},
      {with(1, share_1x0), "shareShape", kShare},
      {with(1, share_0x1), "shareShape", kShare},
      {with(1, share_matrix), "shareShape", kShare},
      {with(1, share_3d), "shareShape", kShare},
      {with(1, share_big), "shareShape", kShare},
      {with(1, share_2), "shareShape", kShare},
      {with(2, centres_3), "centresShape", "Third input must be a 2 x N array"},
      {with(2, centres_t), "centresShape", "Third input must be a 2 x N array"},
      {with(2, centres_3d), "centresShape", "Third input must be a 2 x N array"},
      {with(3, shapes_5), "shapesShape", kShapes},
      {with(3, shapes_2), "shapesShape", kShapes},
      {with(3, shapes_t), "shapesShape", kShapes},
      {with(4, points_0), "pointsShape", "Fifth input must be a 2 x P array"},
      {with(4, points_1), "pointsShape", "Fifth input must be a 2 x P array"},
      {with(4, points_3d), "pointsShape", "Fifth input must be a 2 x P array"},
      {with(5, weights_4), "weightsShape", kWeights},
      {with(5, weights_3d), "weightsShape", kWeights},
      {with(5, weights_0), "weightsShape", kWeights},
      {{image.get(), share.get(), many_centres.get(), many_shapes.get(), no_points.get(),
        many_weights.get()},
       "meansValues", "The M x N means would have more than 2147483647 values"},
  };
  const DoublesRow doubles_rows[] = {{0, "image", "First"},  {1, "share", "Second"},
                                     {2, "centres", "Third"}, {3, "shapes", "Fourth"},
                                     {4, "points", "Fifth"},  {5, "weights", "Sixth"}};
  for (const DoublesRow& d : doubles_rows) {
    // Made strings because adding a literal to a plain char pointer does not compile.
    const std::string what = d.what, ordinal = d.ordinal;
    for (const Array& misfit : misfits)
      rows.push_back({with(d.position, misfit), what + "Type",
                      ordinal + " input must be a full real double array"});
    // Neither this array nor wide has the right shape for most positions, so the limits must be
    // checked before the shapes.
    rows.push_back({with(d.position, huge), what + "Elements",
                    ordinal + " input has more than 2147483647 elements"});
    rows.push_back({with(d.position, wide), what + "Size",
                    ordinal + " input has a dimension above 2147483647"});
  }
  // The first failed check wins: a bad image before a bad share.
  rows.push_back({[&] { auto a = with(0, flat); a[1] = share_9.get(); return a; }(), "imageShape",
                  "First input must be an n x m x 3 array"});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const testhost::Call call = testhost::call(1, row.arguments);
    EXPECT_EQ(row.message, call.error);
    EXPECT_EQ("colourpf:regionmeans:" + row.identifier, call.identifier);
    EXPECT_TRUE(call.left_nothing());
  }
}

// The result is M x N, its values the core's, for every count from 0 and
// share vectors as rows or columns. A call of more points than the image
// has pixels takes scratch cells, and frees them.
TEST(RegionmeansEntry, ResultIsTheCoresMeansInAnMxNMatrix) {
  struct Row {
    std::vector<mwSize> image, share;
    mwSize N, P, M;
    // Expected to be 1 once N x P exceeds the pixel count: 43 x 1 against 6 x 7 = 42 gives 1, and
    // 6 x 7 points give 0. An image without pixels and a call with M 0 expect 0, even though their
    // points outnumber the pixels.
    int scratch;  // blocks the entry allocates
  } rows[] = {
      {{6, 7, 3}, {512, 1}, 4, 5, 1, 0},   {{6, 7, 3}, {1, 512}, 4, 5, 3, 0},
      {{6, 7, 3}, {1, 1}, 2, 3, 2, 0},     {{6, 7, 3}, {27, 1}, 0, 5, 2, 0},
      {{6, 7, 3}, {27, 1}, 3, 0, 2, 0},    {{6, 7, 3}, {27, 1}, 3, 5, 0, 0},
      {{0, 7, 3}, {8, 1}, 3, 5, 1, 0},     {{1, 1, 3}, {64, 1}, 1, 1, 1, 0},
      {{6, 7, 3}, {8, 1}, 6, 7, 2, 0},     // 42 points on 42 pixels
      {{6, 7, 3}, {512, 1}, 43, 1, 1, 1},  {{6, 7, 3}, {1, 512}, 9, 20, 3, 1},
      {{1, 1, 3}, {64, 1}, 1, 2, 2, 1},    {{6, 7, 3}, {27, 1}, 9, 20, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "N " << row.N << ", P " << row.P << ", M " << row.M);
    // Centres and shapes share N, points and weights share P, so no shape check can refuse a row.
    const Array image = varied(row.image, 300), share = varied(row.share, 1),
                centres = varied({2, row.N}, 7), shapes = varied({3, row.N}, 4),
                points = varied({2, row.P}, 2), weights = varied({row.M, row.P}, 1);
    // Rounded, not truncated: a cube root of 27 that came out a hair below 3 would otherwise turn
    // into B 2.
    const int B = static_cast<int>(std::lround(std::cbrt(share->values.size())));
    // With M or N 0 both vectors are empty and data() may be null; the core is then called with
    // that zero count.
    std::vector<double> want(row.M * row.N), want_evidence(row.M * row.N);
    region_means(image->values.data(), static_cast<int>(row.image[0]), static_cast<int>(row.image[1]),
                 share->values.data(), B, centres->values.data(), shapes->values.data(),
                 static_cast<int>(row.N), points->values.data(), static_cast<int>(row.P),
                 weights->values.data(), static_cast<int>(row.M), want.data(),
                 want_evidence.data());
    // The evidence is made only when asked for.
    for (int nlhs = 0; nlhs <= 2; ++nlhs) {
      SCOPED_TRACE(::testing::Message() << "nlhs " << nlhs);
      const testhost::Call call = testhost::call(
          nlhs, {image.get(), share.get(), centres.get(), shapes.get(), points.get(), weights.get()});
      // Has to stop the test here, since the lines below read results[0], which a refused call
      // need not have.
      ASSERT_EQ("", call.error);
      EXPECT_EQ((std::vector<mwSize>{row.M, row.N}), testhost::sizes(*call.results[0]));
      // Compared without tolerance, so the entry must hand the core the same values, and a NaN in
      // either would fail.
      EXPECT_EQ(want, testhost::values(*call.results[0]));
      // Asking for 0 results still makes the first one, so nlhs 0, 1 and 2 expect 1, 1 and 2
      // arrays.
      EXPECT_EQ(std::max(1, nlhs), call.arrays_created);
      EXPECT_FALSE(call.slots_overrun);
      if (nlhs == 2) {
        EXPECT_EQ((std::vector<mwSize>{row.M, row.N}), testhost::sizes(*call.results[1]));
        EXPECT_EQ(want_evidence, testhost::values(*call.results[1]));
      }
      EXPECT_EQ(row.scratch, call.blocks_allocated);
      EXPECT_EQ(call.blocks_allocated, call.blocks_freed);
      EXPECT_FALSE(call.arguments_changed);
    }
  }
}

// A call large enough to share out gives the same means whatever
// COLOURPF_THREADS holds; clearing the module ends the threads it started.
TEST(RegionmeansEntry, ThreadsAsConfiguredAndEndedByClearingTheModule) {
  // 2000 centres by 1100 points is 2200000 points on 12000 pixels, hence the single scratch block
  // expected below.
  const Array image = varied({100, 120, 3}, 255), share = varied({512, 1}, 1),
              centres = varied({2, 2000}, 110), shapes = varied({3, 2000}, 30),
              points = varied({2, 1100}, 3), weights = varied({1, 1100}, 1);
  const std::vector<const mxArray*> arguments = {image.get(),  share.get(),  centres.get(),
                                                 shapes.get(), points.get(), weights.get()};
  setenv("COLOURPF_THREADS", "1", 1);
  const testhost::Call alone = testhost::call(1, arguments);
  ASSERT_EQ("", alone.error);
  // Also relies on the tests run before in this process having left no workers alive.
  EXPECT_EQ(0, worker_threads_alive());
  // A count, a zero, a word and an empty text: none may cause a refusal or alter the means.
  for (const char* value : {"4", "0", "many", ""}) {
    setenv("COLOURPF_THREADS", value, 1);
    const testhost::Call call = testhost::call(1, arguments);
    ASSERT_EQ("", call.error) << value;
    EXPECT_EQ(1, call.blocks_allocated) << value;  // the cells of 12000 pixels
    EXPECT_EQ(1, call.blocks_freed) << value;
    const std::vector<double>&want = testhost::values(*alone.results[0]),
                       &got = testhost::values(*call.results[0]);
    // Guards the memcmp below, which would read past the shorter vector if the sizes differed.
    ASSERT_EQ(want.size(), got.size());
    // Compares bytes, so even 0 and -0 would count as different.
    EXPECT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof(double))) << value;
  }
  unsetenv("COLOURPF_THREADS");
  // Checked before clearing: the workers outlive the calls, and without this the zero afterwards
  // would prove nothing.
  EXPECT_GT(worker_threads_alive(), 0);
  EXPECT_TRUE(testhost::clear_module());
  EXPECT_EQ(0, worker_threads_alive());
}

}  // namespace
