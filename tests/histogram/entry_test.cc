/*
 * Calls the tintoval entry through testhost with mxArray arguments, then checks the error, the
 * results and the host's counts of arrays and memory blocks. Arguments holds one valid call, and
 * most tests swap in or leave out a few of its parts. Expected histograms come from
 * core_histograms, which runs ellipse_colour_histograms directly on the same data, so these tests
 * pin down argument handling and not the arithmetic. The last test sets COLOURPF_THREADS and
 * starts worker threads, so it unsets the variable and clears the module before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/threads.h"
#include "histogram/ellipse_colour_histograms.h"
#include "test_host.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

// A valid call: a 6 x 8 x 3 image and two regions.
struct Arguments {
  Array image = doubles({6, 8, 3});
  // One column per region, x (image column) before y (image row): the centres are (3, 3) and (5.5,
  // 4).
  Array centres = doubles({2, 2}, {3, 3, 5.5, 4});
  // Each column holds the half-axes a and b and the angle in radians: the first ellipse is
  // upright, the second is turned by 0.4.
  Array shapes = doubles({3, 2}, {2, 1.5, 0, 2.5, 2, 0.4});
  Array points = doubles({1, 1}, {7});
  // The three edge vectors hold 4, 2 and 1 bins, so together they give 4 * 2 * 1 = 8 histogram
  // rows, and the unequal counts make a vector used for the wrong channel show up. e2 is a column
  // and the other two are rows, which exercises both orientations.
  Array e1 = doubles({1, 5}, {0, 64, 128, 192, 256});
  Array e2 = doubles({3, 1}, {0, 100, 256});
  Array e3 = doubles({1, 2}, {0, 256});

  Arguments() {
    // 37 is odd, so k * 37 modulo 256 repeats only after 256 steps and the 144 values all differ.
    // They stay within 0 to 255, inside the default edges; k = 7, for example, gives 259 % 256 =
    // 3.
    for (size_t k = 0; k < image->values.size(); ++k) image->values[k] = (k * 37) % 256;
  }
  // The leading count arguments in call order, for calls that leave the rest to their defaults.
  // The pointers are borrowed, so this object must outlive the call that uses them. Keep count at
  // 7 or less: resize would fill further places with null pointers.
  std::vector<const mxArray*> first(size_t count) const {
    std::vector<const mxArray*> all = {image.get(), centres.get(), shapes.get(),
                                       points.get(), e1.get(), e2.get(), e3.get()};
    all.resize(count);
    return all;
  }
};

// The edges a call is expected to use for each edge vector it omits: nine values 0, 32, ..., 256,
// hence 8 bins per channel and 8 * 8 * 8 = 512 histogram rows.
std::vector<double> default_edges() {
  std::vector<double> edges;
  for (int k = 0; k <= 8; ++k) edges.push_back(32.0 * k);
  return edges;
}

// The expected first result, one block of Nx * Ny * Nz values per region. The 6 x 8 image size and
// the two regions are fixed here, so it suits only inputs of the sizes that Arguments has by
// default.
std::vector<double> core_histograms(const Arguments& in, const std::vector<double>& E1,
                                    const std::vector<double>& E2,
                                    const std::vector<double>& E3) {
  // A vector of k + 1 edges bounds k bins, so each vector needs at least two edges to give a bin.
  const int Nx = static_cast<int>(E1.size()) - 1, Ny = static_cast<int>(E2.size()) - 1,
            Nz = static_cast<int>(E3.size()) - 1;
  std::vector<double> H(Nx * Ny * Nz * 2, 0.0);
  ellipse_colour_histograms(in.image->values.data(), 6, 8, in.centres->values.data(),
                            in.shapes->values.data(), 2, E1.data(), Nx, E2.data(), Ny,
                            E3.data(), Nz, H.data());
  return H;
}

// Each row names the one error that its arguments must raise. Some rows break two rules at once
// and thereby fix the order of the checks: a misshapen second input is reported before a misshapen
// third, and a NaN in the fifth input before the bad shape of the sixth.
TEST(TintovalEntry, RefusesWithTheFirstFailedCheck) {
  // Several sizes sit just past a limit of 2147483647: 2 x 2^30 and 1 x 2^31 both make 2^31
  // elements, one too many. 1024 bins with two default vectors give 1024 * 8 * 8 = 65536 cells,
  // and times 32768 regions that is again 2^31 values. The edge vectors place a NaN first, in the
  // middle and last, and one_pair_down falls only from 2 to 1.5, so a check that skips a
  // neighbouring pair is caught.
  const Array image2d = doubles({6, 8}), image2 = doubles({6, 8, 2}),
              image4d = doubles({6, 8, 3, 2}), single_image = array(mxSINGLE_CLASS, {6, 8, 3}),
              bytes = array(mxUINT8_CLASS, {6, 8, 3}), complex = array(mxDOUBLE_CLASS, {2, 2}, true),
              sparse = array(mxDOUBLE_CLASS, {2, 2}, false, true), cell = array(mxCELL_CLASS, {1, 1}),
              text = array(mxCHAR_CLASS, {1, 3}), logical = array(mxLOGICAL_CLASS, {1, 2}),
              handle = array(mxFUNCTION_CLASS, {1, 1}), structure = array(mxSTRUCT_CLASS, {1, 1}),
              three_by_n = doubles({3, 2}), three_rows = doubles({3, 3}), two_rows = doubles({2, 2}),
              shapes3d = doubles({3, 2, 2}), row1 = doubles({1, 1}), row0 = doubles({1, 0}),
              empty = doubles({0, 0}), matrix = doubles({2, 3}), cube = doubles({1, 3, 2}),
              negative = doubles({1, 1}, {-1}), nan = doubles({1, 1}, {0.0 / 0.0}),
              huge_count = doubles({1, 1}, {2147483648.0}), wide = doubles({1, 65537}),
              bins1024 = doubles({1, 1025}), many_centres = doubles({2, 32768}),
              many_shapes = doubles({3, 32768}), million = doubles({1, 1}, {1 << 30}),
              huge_centres = testhost::unstored({2, 1u << 30}),
              huge_image = testhost::unstored({1u << 15, 1u << 15, 3}),
              huge_row = testhost::unstored({1, mwSize{1} << 31}),
              // No elements, but a size past the 32-bit range.
              wide_image = testhost::unstored({0, mwSize{1} << 31, 3}),
              wide_empty = testhost::unstored({0, mwSize{1} << 31}),
              descending = doubles({1, 9}, {256, 224, 192, 160, 128, 96, 64, 32, 0}),
              nan_edge = doubles({1, 3}, {0, nan->values[0], 256}),
              first_nan = doubles({2, 1}, {nan->values[0], 1}),
              last_nan = doubles({3, 1}, {0, 1, nan->values[0]}),
              one_pair_down = doubles({1, 5}, {0, 1, 2, 1.5, 3}),
              inf_down = doubles({1, 2}, {1.0 / 0.0, -1.0 / 0.0});
  const Arguments ok;
  // Short names for the valid arguments keep the table readable: in each row, whatever is not one
  // of these letters is what departs from the valid call.
  const mxArray *I = ok.image.get(), *C = ok.centres.get(), *S = ok.shapes.get(),
                *P = ok.points.get(), *E = ok.e1.get();
  struct Row {
    // Borrowed pointers into the arrays above, which live until the test ends. The length of the
    // list is the number of inputs passed, so an empty list is a call without inputs.
    std::vector<const mxArray*> arguments;
    const char* identifier;  // after colourpf:tintoval:
    const char* message;
  } rows[] = {
      {{}, "inputCount", "At least 3 inputs are required"},
      {{I, C}, "inputCount", "At least 3 inputs are required"},
      {{single_image.get(), C, S}, "imageType", "First input must be a full real double array"},
      {{bytes.get(), C, S}, "imageType", "First input must be a full real double array"},
      {{complex.get(), C, S}, "imageType", "First input must be a full real double array"},
      {{sparse.get(), C, S}, "imageType", "First input must be a full real double array"},
      {{cell.get(), C, S}, "imageType", "First input must be a full real double array"},
      {{structure.get(), C, S}, "imageType", "First input must be a full real double array"},
      {{handle.get(), C, S}, "imageType", "First input must be a full real double array"},
      {{huge_image.get(), C, S}, "imageElements",
       "First input has more than 2147483647 elements"},
      {{wide_image.get(), C, S}, "imageSize", "First input has a dimension above 2147483647"},
      {{image2d.get(), C, S}, "imageShape", "First input must at least a Matrix (n x m x 3)"},
      {{image2.get(), C, S}, "imageShape", "First input must at least a Matrix (n x m x 3)"},
      {{image4d.get(), C, S}, "imageShape", "First input must at least a Matrix (n x m x 3)"},
      {{I, text.get(), S}, "centresType", "Second input must be a full real double array"},
      {{I, huge_centres.get(), S}, "centresElements",
       "Second input has more than 2147483647 elements"},
      {{I, wide_empty.get(), S}, "centresSize", "Second input has a dimension above 2147483647"},
      {{I, three_by_n.get(), S}, "centresShape", "Second input be (2 x N)"},
      {{I, three_by_n.get(), two_rows.get()}, "centresShape", "Second input be (2 x N)"},
      {{I, C, logical.get()}, "shapesType", "Third input must be a full real double array"},
      {{I, C, huge_row.get()}, "shapesElements",
       "Third input has more than 2147483647 elements"},
      {{I, C, wide_empty.get()}, "shapesSize", "Third input has a dimension above 2147483647"},
      {{I, C, three_rows.get()}, "shapesShape", "Third input be (3 x N)"},
      {{I, C, two_rows.get()}, "shapesShape", "Third input be (3 x N)"},
      {{I, C, shapes3d.get()}, "shapesShape", "Third input be (3 x N)"},
      {{I, C, S, negative.get()}, "pointCount",
       "Fourth input must be a number from 0 to 2147483647"},
      {{I, C, S, nan.get()}, "pointCount", "Fourth input must be a number from 0 to 2147483647"},
      {{I, C, S, huge_count.get()}, "pointCount",
       "Fourth input must be a number from 0 to 2147483647"},
      {{I, C, S, empty.get()}, "pointCount", "Fourth input must be a number from 0 to 2147483647"},
      {{I, C, S, text.get()}, "pointCount", "Fourth input must be a number from 0 to 2147483647"},
      {{I, C, S, complex.get()}, "pointCount",
       "Fourth input must be a number from 0 to 2147483647"},
      {{I, C, S, sparse.get()}, "pointCount", "Fourth input must be a number from 0 to 2147483647"},
      {{I, C, S, P, single_image.get()}, "edges1Type",
       "Fifth input must be a full real double array"},
      {{I, C, S, P, huge_row.get()}, "edges1Elements",
       "Fifth input has more than 2147483647 elements"},
      {{I, C, S, P, wide_empty.get()}, "edges1Size",
       "Fifth input has a dimension above 2147483647"},
      {{I, C, S, P, cube.get()}, "edges1Shape", "Fifth input be vector"},
      {{I, C, S, P, row1.get()}, "edges1Shape", "Fifth input be vector"},
      {{I, C, S, P, row0.get()}, "edges1Shape", "Fifth input be vector"},
      {{I, C, S, P, empty.get()}, "edges1Shape", "Fifth input be vector"},
      {{I, C, S, P, matrix.get()}, "edges1Shape", "Fifth input be vector"},
      {{I, C, S, P, E, sparse.get()}, "edges2Type", "Sixth input must be a full real double array"},
      {{I, C, S, P, E, huge_row.get()}, "edges2Elements",
       "Sixth input has more than 2147483647 elements"},
      {{I, C, S, P, E, wide_empty.get()}, "edges2Size",
       "Sixth input has a dimension above 2147483647"},
      {{I, C, S, P, E, cube.get()}, "edges2Dimensions", "Sixth input be vector"},
      {{I, C, S, P, E, row1.get()}, "edges2Shape", "Sixth input be (1 x (Nx + 1)) or ((Nx + 1)x1)"},
      {{I, C, S, P, E, matrix.get()}, "edges2Shape",
       "Sixth input be (1 x (Nx + 1)) or ((Nx + 1)x1)"},
      {{I, C, S, P, E, E, cell.get()}, "edges3Type",
       "Seventh input must be a full real double array"},
      {{I, C, S, P, E, E, huge_row.get()}, "edges3Elements",
       "Seventh input has more than 2147483647 elements"},
      {{I, C, S, P, E, E, wide_empty.get()}, "edges3Size",
       "Seventh input has a dimension above 2147483647"},
      {{I, C, S, P, E, E, cube.get()}, "edges3Dimensions", "Seven input be vector"},
      {{I, C, S, P, E, E, empty.get()}, "edges3Shape",
       "Seven input be (1 x (Nx + 1)) or ((Nx + 1)x1)"},
      {{I, C, S, P, descending.get()}, "edges1Order",
       "Fifth input must be non-decreasing edges without NaN"},
      {{I, C, S, P, nan_edge.get(), matrix.get()},
       "edges1Order", "Fifth input must be non-decreasing edges without NaN"},
      {{I, C, S, P, first_nan.get()}, "edges1Order",
       "Fifth input must be non-decreasing edges without NaN"},
      {{I, C, S, P, E, last_nan.get(), descending.get()},
       "edges2Order", "Sixth input must be non-decreasing edges without NaN"},
      {{I, C, S, P, E, one_pair_down.get()}, "edges2Order",
       "Sixth input must be non-decreasing edges without NaN"},
      {{I, C, S, P, E, E, descending.get()},
       "edges3Order", "Seventh input must be non-decreasing edges without NaN"},
      {{I, C, S, P, E, E, inf_down.get()}, "edges3Order",
       "Seventh input must be non-decreasing edges without NaN"},
      {{I, C, S, P, wide.get(), wide.get()}, "binCells",
       "Bin counts give more than 2147483647 histogram cells"},
      {{I, many_centres.get(), many_shapes.get(), P, bins1024.get()},
       "histogramValues", "Histograms of all regions exceed 2147483647 values"},
      {{I, C, S, million.get()}, "zeroValues", "Point count and regions exceed 2147483647 values"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    // All three results are requested, because the zeroValues row depends on it: that size check
    // is not made when the histograms alone are wanted.
    const testhost::Call call = testhost::call(3, row.arguments);
    EXPECT_EQ(row.message, call.error);
    // The identifier is checked as well as the message because the message alone can be ambiguous:
    // the wording for a sixth input that is not a vector has the identifier edges2Dimensions,
    // while a wrong length has edges2Shape.
    EXPECT_EQ(std::string("colourpf:tintoval:") + row.identifier, call.identifier);
    EXPECT_TRUE(call.left_nothing());
  }
}

// The zero results are made only when asked for, so their size is checked
// only then: histograms alone take no memory for them.
TEST(TintovalEntry, ZeroResultsOnlyWhenAsked) {
  const Arguments in;
  // The largest point count that is accepted, so the call passes the pointCount check. The second
  // result would need 3 * 2147483647 * 2 values, far past the limit on its size.
  const Array huge = doubles({1, 1}, {2147483647.0});
  const std::vector<const mxArray*> arguments = {in.image.get(), in.centres.get(),
                                                 in.shapes.get(), huge.get()};
  // With no output requested the histograms are still made, as MATLAB may store a first result in
  // ans. Both counts must therefore behave alike.
  for (int nlhs : {0, 1}) {
    const testhost::Call call = testhost::call(nlhs, arguments);
    // The assertion ends the test on an error, before results[0] is dereferenced.
    ASSERT_EQ("", call.error);
    // Exactly one array means that neither zero result was made and then dropped.
    EXPECT_EQ(1, call.arrays_created);
    EXPECT_EQ((std::vector<mwSize>{512, 2}), testhost::sizes(*call.results[0]));
  }
  // Two outputs are enough to bring in the second result, so the size check must not wait for the
  // third.
  for (int nlhs : {2, 3}) {
    const testhost::Call call = testhost::call(nlhs, arguments);
    EXPECT_EQ("Point count and regions exceed 2147483647 values", call.error);
    EXPECT_EQ("colourpf:tintoval:zeroValues", call.identifier);
    EXPECT_TRUE(call.left_nothing());
  }
}

TEST(TintovalEntry, ThreeArgumentsUseTheDefaults) {
  const Arguments in;
  const testhost::Call call = testhost::call(3, in.first(3));
  ASSERT_EQ("", call.error);
  ASSERT_EQ(3u, call.results.size());
  // 512 rows come from 8 default bins in each of three channels, and the 100 in the next two sizes
  // is the default point count. The last dimension is the number of regions.
  EXPECT_EQ((std::vector<mwSize>{512, 2}), testhost::sizes(*call.results[0]));
  EXPECT_EQ((std::vector<mwSize>{3, 100, 2}), testhost::sizes(*call.results[1]));
  EXPECT_EQ((std::vector<mwSize>{2, 100, 2}), testhost::sizes(*call.results[2]));
  const std::vector<double> E = default_edges();
  // Exact equality of doubles is intended: both sides come from the same routine on the same
  // input, so even a rounding difference would mean that the entry passed something else.
  EXPECT_EQ(core_histograms(in, E, E, E), testhost::values(*call.results[0]));
  for (int k = 1; k < 3; ++k)
    for (double v : testhost::values(*call.results[k])) ASSERT_EQ(0.0, v);
  // The three default edge vectors are left to the host; all else is freed.
  EXPECT_EQ(3, call.blocks_reclaimed);
  // Together with the count above, this accounts for every block: whatever was allocated was
  // either freed by the call or is one of the three edge vectors.
  EXPECT_EQ(call.blocks_allocated - 3, call.blocks_freed);
  EXPECT_FALSE(call.arguments_changed);
}

// Adds one argument at a time after the shapes. The row count shows which vectors were taken: 8 *
// 8 * 8 = 512, then 4 * 8 * 8 = 256, 4 * 2 * 8 = 64 and 4 * 2 * 1 = 8.
TEST(TintovalEntry, GivenArgumentsReplaceDefaultsInOrder) {
  const Arguments in;
  const std::vector<double> D = default_edges(), E1 = in.e1->values, E2 = in.e2->values,
                            E3 = in.e3->values;
  struct Row {
    size_t count;
    mwSize rows, points;
    std::vector<double> e1, e2, e3;
  } rows[] = {
      {4, 512, 7, D, D, D},
      {5, 256, 7, E1, D, D},
      {6, 64, 7, E1, E2, D},
      {7, 8, 7, E1, E2, E3},
  };
  for (const Row& row : rows) {
    const testhost::Call call = testhost::call(3, in.first(row.count));
    ASSERT_EQ("", call.error);
    EXPECT_EQ((std::vector<mwSize>{row.rows, 2}), testhost::sizes(*call.results[0]));
    EXPECT_EQ((std::vector<mwSize>{3, row.points, 2}), testhost::sizes(*call.results[1]));
    EXPECT_EQ(core_histograms(in, row.e1, row.e2, row.e3), testhost::values(*call.results[0]));
    // One block is left to the host for each omitted edge vector: three with 4 arguments, none
    // with 7.
    EXPECT_EQ(static_cast<int>(7 - row.count), call.blocks_reclaimed);
  }
  // An eighth argument, of any kind, changes nothing.
  const Array extra = array(mxCELL_CLASS, {1, 1});
  // Built from the full seven so that the extra cell array lands in eighth place, where a type
  // check would refuse it if one were made.
  std::vector<const mxArray*> eight = in.first(7);
  eight.push_back(extra.get());
  EXPECT_EQ(testhost::values(*testhost::call(1, in.first(7)).results[0]),
            testhost::values(*testhost::call(1, eight).results[0]));
}

// The fraction is dropped, not rounded, so 2.9 gives 2 points. Zero is valid and gives results
// with an empty middle dimension. Of a longer array only the first element counts, and logical and
// int32 values are accepted besides doubles.
TEST(TintovalEntry, PointCountIsTruncated) {
  const Arguments in;
  const Array fraction = doubles({1, 1}, {2.9}), zero = doubles({1, 1}, {0}),
              vector = doubles({1, 3}, {4, 9, 9}), logical = array(mxLOGICAL_CLASS, {1, 1}),
              integer = array(mxINT32_CLASS, {1, 1});
  logical->values[0] = 1;
  integer->values[0] = 5;
  struct Row {
    const mxArray* count;
    mwSize points;
  } rows[] = {{fraction.get(), 2}, {zero.get(), 0}, {vector.get(), 4}, {logical.get(), 1},
              {integer.get(), 5}};
  for (const Row& row : rows) {
    const testhost::Call call =
        testhost::call(3, {in.image.get(), in.centres.get(), in.shapes.get(), row.count});
    ASSERT_EQ("", call.error);
    // Both zero results are checked, since each takes its middle dimension from the point count.
    EXPECT_EQ((std::vector<mwSize>{3, row.points, 2}), testhost::sizes(*call.results[1]));
    EXPECT_EQ((std::vector<mwSize>{2, row.points, 2}), testhost::sizes(*call.results[2]));
  }
}

TEST(TintovalEntry, ShapesOfArgumentsAndResults) {
  const Arguments in;
  // The second and third image dimensions may exceed what is used: planes4 has a fourth plane. The
  // two vectors of 17 edges differ only in orientation, and the arrays without columns stand for
  // zero regions.
  const Array planes4 = doubles({6, 8, 4}), column17 = doubles({17, 1}), row17 = doubles({1, 17}),
              no_centres = doubles({2, 0}), no_shapes = doubles({3, 0});
  for (size_t k = 0; k < column17->values.size(); ++k)
    column17->values[k] = row17->values[k] = 16.0 * k;
  // Planes are stored one after another, so the 144 copied values fill the first three planes of
  // planes4. The expected histograms below use only those, which shows that the fourth has no
  // influence.
  std::copy(in.image->values.begin(), in.image->values.end(), planes4->values.begin());

  const testhost::Call four = testhost::call(1, {planes4.get(), in.centres.get(), in.shapes.get()});
  const std::vector<double> D = default_edges();
  EXPECT_EQ(core_histograms(in, D, D, D), testhost::values(*four.results[0]));

  for (const Array* edges : {&column17, &row17}) {
    const testhost::Call call = testhost::call(
        1, {in.image.get(), in.centres.get(), in.shapes.get(), in.points.get(), edges->get()});
    // 17 edges give 16 bins, and the two omitted vectors give 8 * 8 = 64 more combinations, so
    // there are 1024 rows either way up.
    EXPECT_EQ((std::vector<mwSize>{16 * 64, 2}), testhost::sizes(*call.results[0]));
  }

  const testhost::Call none =
      testhost::call(3, {in.image.get(), no_centres.get(), no_shapes.get()});
  ASSERT_EQ("", none.error);
  // Zero regions is a successful call: the results keep their other dimensions and have no
  // columns, instead of raising an error.
  EXPECT_EQ((std::vector<mwSize>{512, 0}), testhost::sizes(*none.results[0]));
  EXPECT_EQ((std::vector<mwSize>{3, 100, 0}), testhost::sizes(*none.results[1]));
}

// Equal neighbours (an empty bin) and infinite outer edges stay allowed.
TEST(TintovalEntry, AcceptsNonDecreasingEdges) {
  const Arguments in;
  const double inf = 1.0 / 0.0;
  // The middle bin of equal runs from 100 to 100, and all_equal has no other bin than such an
  // empty one. The call has 3 * 2 * 1 = 6 cells per region.
  const Array equal = doubles({1, 4}, {0, 100, 100, 256}),
              infinite = doubles({3, 1}, {-inf, 50, inf}), all_equal = doubles({1, 2}, {7, 7});
  const testhost::Call call =
      testhost::call(1, {in.image.get(), in.centres.get(), in.shapes.get(), in.points.get(),
                         equal.get(), infinite.get(), all_equal.get()});
  ASSERT_EQ("", call.error);
  EXPECT_EQ(core_histograms(in, equal->values, infinite->values, all_equal->values),
            testhost::values(*call.results[0]));
}

TEST(TintovalEntry, ResultsGoOnlyToRequestedSlots) {
  const Arguments in;
  for (int nlhs = 0; nlhs <= 3; ++nlhs) {
    const testhost::Call call = testhost::call(nlhs, in.first(3));
    ASSERT_EQ("", call.error);
    EXPECT_FALSE(call.slots_overrun);
    // No output and one output both create one array; after that there is one array per output.
    // Creating all three and handing over fewer would fail here.
    EXPECT_EQ(std::max(1, nlhs), call.arrays_created);
    EXPECT_EQ(0, call.arrays_reclaimed);
    for (const Array& result : call.results) EXPECT_TRUE(result != nullptr);
  }
}

// A call large enough to share out gives the same histograms whatever
// COLOURPF_THREADS holds, bad values included; clearing the module ends
// the threads it started.
TEST(TintovalEntry, ThreadsAsConfiguredAndEndedByClearingTheModule) {
  const Array image = doubles({120, 160, 3});
  // 7919 is odd, so the values run through all of 0 to 255 before repeating, which spreads the
  // pixels over every default bin.
  for (size_t k = 0; k < image->values.size(); ++k) image->values[k] = (k * 7919) % 256;
  Array centres = doubles({2, 80}), shapes = doubles({3, 80});
  for (int i = 0; i < 80; ++i) {
    // The centres run from (20, 30) to (138.5, 109), all inside the 160 columns and 120 rows, so
    // each region has pixels to count.
    centres->values[2 * i] = 20 + 1.5 * i, centres->values[2 * i + 1] = 30 + i;
    shapes->values[3 * i] = 20, shapes->values[3 * i + 1] = 15, shapes->values[3 * i + 2] = 0.1 * i;
  }
  // The single-thread run must come first: threads started by a later call stay alive after it,
  // and the check for zero workers below would then fail.
  setenv("COLOURPF_THREADS", "1", 1);
  const testhost::Call alone = testhost::call(1, {image.get(), centres.get(), shapes.get()});
  ASSERT_EQ("", alone.error);
  EXPECT_EQ(0, worker_threads_alive());
  for (const char* value : {"4", "0", "-3", "many", ""}) {
    setenv("COLOURPF_THREADS", value, 1);
    const testhost::Call call = testhost::call(1, {image.get(), centres.get(), shapes.get()});
    ASSERT_EQ("", call.error) << value;
    // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal. Sharing out the
    // work must not change even the last bit.
    EXPECT_EQ(0, std::memcmp(testhost::values(*alone.results[0]).data(),
                             testhost::values(*call.results[0]).data(),
                             testhost::values(*call.results[0]).size() * sizeof(double)))
        << value;
  }
  // The environment belongs to the whole process, so a value left set here would reach later
  // tests.
  unsetenv("COLOURPF_THREADS");
  // Without this check the next two would prove nothing, as there might have been no threads to
  // end.
  EXPECT_GT(worker_threads_alive(), 0);
  EXPECT_TRUE(testhost::clear_module());
  EXPECT_EQ(0, worker_threads_alive());
}

}  // namespace
