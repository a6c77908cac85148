#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "common/threads.h"
#include "likelihood/region_means.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The ways region_means finds a pixel's cell: binning the image at each
// point, once per pixel into scratch cells, or reading the cells an
// earlier call on the same image left.
enum class Path { kDirect, kCells, kFound };
const Path kPaths[] = {Path::kDirect, Path::kCells, Path::kFound};

const char* name(Path path) {
  return path == Path::kDirect ? "direct" : path == Path::kCells ? "cells" : "found";
}

// An image, its share vector and the regions, points and weights of a call.
struct Case {
  int rows, cols, B;
  std::vector<double> image, share, centres, shapes, points, weights;
  int N() const { return static_cast<int>(centres.size() / 2); }
  int P() const { return static_cast<int>(points.size() / 2); }
  int M() const { return P() > 0 ? static_cast<int>(weights.size()) / P() : 1; }

  // The means by either path, the scratch cells (exactly rows*cols of them)
  // holding a valid but wrong cell on entry; with evidence, its sums too.
  std::vector<double> run(Path path = Path::kDirect, int threads = 1,
                          std::vector<double>* evidence = nullptr) const {
    std::vector<double> means(M() * N(), kNaN);
    if (evidence) evidence->assign(M() * N(), kNaN);
    const bool with_cells = path != Path::kDirect;
    std::vector<int32_t> cells(with_cells ? rows * cols : 0, 0);
    // An earlier call of no regions finds the cells that this one reads.
    if (path == Path::kFound)
      region_means(image.data(), rows, cols, share.data(), B, nullptr, nullptr, 0, nullptr, 0,
                   nullptr, 1, nullptr, nullptr, cells.data(), threads);
    region_means(image.data(), rows, cols, share.data(), B, centres.data(), shapes.data(), N(),
                 points.data(), P(), weights.data(), M(), means.data(),
                 evidence ? evidence->data() : nullptr, with_cells ? cells.data() : nullptr,
                 threads, path == Path::kFound);
    return means;
  }
};

// The value of one point, straight from the definition; false in
// evidence for a point without evidence (off the image, or a channel
// value without a bin).
double plain_value(const Case& c, int n, int p, bool* evidence) {
  *evidence = false;
  const double a = c.shapes[3 * n], b = c.shapes[3 * n + 1], t = c.shapes[3 * n + 2];
  const double ac = a * std::cos(t), as = a * std::sin(t), bc = b * std::cos(t), bs = b * std::sin(t);
  const double u = c.points[2 * p], v = c.points[2 * p + 1];
  const double x = (c.centres[2 * n] + 0.5) + ((u * ac) - (v * bs));
  const double y = (c.centres[2 * n + 1] + 0.5) + ((u * as) + (v * bc));
  const double column = std::floor(x), row = std::floor(y);
  if (!(column >= 1 && column <= c.cols && row >= 1 && row <= c.rows)) return 0.0;
  int cell = 0, place = 1;
  for (int k = 0; k < 3; ++k) {
    const double z = c.image[(static_cast<int>(row) - 1) + c.rows * (static_cast<int>(column) - 1) +
                             c.rows * c.cols * k];
    if (!(z >= 0 && z <= 256)) return 0.0;
    double q = std::floor(z * (c.B / 256.0));
    if (q > c.B - 1) q = c.B - 1;
    cell += place * static_cast<int>(q);
    place *= c.B;
  }
  *evidence = true;
  return c.share[cell];
}

// The plain loop's means and, in evidence, the sums of the weights of the
// points with evidence.
std::vector<double> plain_means(const Case& c, std::vector<double>* evidence = nullptr) {
  std::vector<double> means(c.M() * c.N()), seen(c.M() * c.N());
  for (int n = 0; n < c.N(); ++n)
    for (int m = 0; m < c.M(); ++m) {
      double sum = 0.0, seen_sum = 0.0;
      for (int p = 0; p < c.P(); ++p) {
        bool has_evidence;
        const double value = plain_value(c, n, p, &has_evidence);
        sum += c.weights[m + c.M() * p] * value;
        if (has_evidence) seen_sum += c.weights[m + c.M() * p];
      }
      means[m + c.M() * n] = sum;
      seen[m + c.M() * n] = seen_sum;
    }
  if (evidence) *evidence = seen;
  return means;
}

void expect_same_bits(const std::vector<double>& want, const std::vector<double>& got) {
  ASSERT_EQ(want.size(), got.size());
  for (size_t k = 0; k < want.size(); ++k)
    ASSERT_EQ(0, std::memcmp(&want[k], &got[k], sizeof(double)))
        << "mean " << k << ": " << want[k] << " against " << got[k];
}

// The plain loop's means and evidence, bit for bit, by either path, with
// the evidence asked for and without.
void expect_plain_bits(const Case& c, int threads = 1) {
  std::vector<double> want_evidence, evidence;
  const std::vector<double> want = plain_means(c, &want_evidence);
  for (Path path : kPaths) {
    SCOPED_TRACE(name(path));
    expect_same_bits(want, c.run(path, threads));
    expect_same_bits(want, c.run(path, threads, &evidence));
    expect_same_bits(want_evidence, evidence);
  }
}

// A rows x cols x 3 image of pseudo-random values 0..255 with fractions,
// a share of B^3 values of many magnitudes, N regions around the image
// (some partly or wholly outside) and a grid of P points within 1.5 of
// the centre, with M rows of weights.
Case random_case(int rows, int cols, int B, int N, int grid, int M) {
  Case c{rows, cols, B, {}, {}, {}, {}, {}, {}};
  uint32_t state = 12345u + rows * 7u + B;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  };
  for (int k = 0; k < rows * cols * 3; ++k) c.image.push_back(std::floor(256 * next() * 4) / 4);
  for (int k = 0; k < B * B * B; ++k) c.share.push_back(next() * std::ldexp(1.0, k % 17 - 8));
  for (int n = 0; n < N; ++n) {
    c.centres.push_back(-0.2 * cols + 1.4 * cols * next());
    c.centres.push_back(-0.2 * rows + 1.4 * rows * next());
    c.shapes.push_back(0.3 * cols * next());
    c.shapes.push_back(0.3 * rows * next());
    c.shapes.push_back(8 * next() - 4);
  }
  for (int i = 0; i < grid; ++i)
    for (int j = 0; j < grid; ++j) {
      c.points.push_back(1.5 * (2 * i + 1 - grid) / grid);
      c.points.push_back(1.5 * (2 * j + 1 - grid) / grid);
    }
  for (int k = 0; k < M * grid * grid; ++k) c.weights.push_back(next() - 0.3);
  return c;
}

TEST(RegionMeans, RandomRegionsAsThePlainLoopGivesThemBitForBit) {
  struct Row {
    int rows, cols, B, N, grid, M;
  } rows[] = {{60, 60, 8, 300, 11, 1}, {120, 90, 8, 40, 12, 3}, {17, 23, 1, 30, 5, 2},
              {40, 50, 256, 25, 9, 1}, {31, 7, 3, 20, 6, 4},   {1, 1, 5, 10, 3, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.rows << " x " << row.cols << ", B = " << row.B
                                      << ", M = " << row.M);
    expect_plain_bits(random_case(row.rows, row.cols, row.B, row.N, row.grid, row.M));
  }
}

// Every count of regions from 1 to 9 (whole groups of four side by side
// and the one to three after them) with every count of rows of weights
// up to one past those the groups take.
TEST(RegionMeans, EachCountOfRegionsAndRowsAsThePlainLoopGivesThemBitForBit) {
  for (int N = 1; N <= 9; ++N)
    for (int M = 1; M <= 5; ++M) {
      SCOPED_TRACE(::testing::Message() << "N = " << N << ", M = " << M);
      expect_plain_bits(random_case(13, 11, 4, N, 4, M));
    }
}

// The same with NaN in some pixels' channels (in each channel, and in all
// three), regions over every edge and values at and past both ends of the
// bins.
TEST(RegionMeans, NaNPixelsAndOutsidePointsAsThePlainLoopGivesThemBitForBit) {
  for (int B : {1, 5, 32}) {
    SCOPED_TRACE(::testing::Message() << "B = " << B);
    Case c = random_case(23, 19, B, 60, 9, 2);
    const int plane = 23 * 19;
    for (int pixel = 0; pixel < plane; pixel += 7) c.image[pixel + plane * (pixel % 3)] = kNaN;
    for (int pixel = 3; pixel < plane; pixel += 29)
      for (int k = 0; k < 3; ++k) c.image[pixel + plane * k] = kNaN;
    for (int pixel = 5; pixel < plane; pixel += 11) c.image[pixel + plane * (pixel % 3)] = -3;
    for (int pixel = 6; pixel < plane; pixel += 13) c.image[pixel + plane * (pixel % 3)] = 300;
    for (int pixel = 8; pixel < plane; pixel += 17) c.image[pixel + plane * (pixel % 3)] = 256;
    for (int pixel = 9; pixel < plane; pixel += 19)
      c.image[pixel + plane * (pixel % 3)] = std::nextafter(256.0, 512.0);
    for (int pixel = 10; pixel < plane; pixel += 23) c.image[pixel + plane * (pixel % 3)] = -0.0;
    for (int pixel = 12; pixel < plane; pixel += 31) c.image[pixel + plane * (pixel % 3)] = kInf;
    expect_plain_bits(c);
  }
}

// A 4 x 5 image whose pixel (r, c) falls in cell 10r + c (channel 1, B =
// 64), and a share that holds cell + 1: a point's value names its pixel.
Case pixel_case() {
  Case c{4, 5, 64, std::vector<double>(4 * 5 * 3, 0.0), {}, {}, {}, {}, {}};
  for (int r = 1; r <= 4; ++r)
    for (int col = 1; col <= 5; ++col) c.image[(r - 1) + 4 * (col - 1)] = 4 * (10 * r + col) + 1.5;
  for (int k = 0; k < 64 * 64 * 64; ++k) c.share.push_back(k + 1);
  return c;
}

// The means (and in evidence the evidence) of a case of one region, run
// with that region five times over: four side by side and one after
// them. Every copy must give the same bits; the first copy's are returned.
std::vector<double> run_copies(const Case& one, Path path, std::vector<double>* evidence = nullptr) {
  const int copies = 5, M = one.M();
  Case c = one;
  for (int copy = 1; copy < copies; ++copy) {
    c.centres.insert(c.centres.end(), one.centres.begin(), one.centres.end());
    c.shapes.insert(c.shapes.end(), one.shapes.begin(), one.shapes.end());
  }
  std::vector<double> seen;
  const std::vector<double> means = c.run(path, 1, &seen);
  for (int copy = 1; copy < copies; ++copy) {
    SCOPED_TRACE(::testing::Message() << "copy " << copy);
    expect_same_bits(std::vector<double>(means.begin(), means.begin() + M),
                     std::vector<double>(means.begin() + M * copy, means.begin() + M * (copy + 1)));
    expect_same_bits(std::vector<double>(seen.begin(), seen.begin() + M),
                     std::vector<double>(seen.begin() + M * copy, seen.begin() + M * (copy + 1)));
  }
  if (evidence) evidence->assign(seen.begin(), seen.begin() + M);
  return std::vector<double>(means.begin(), means.begin() + M);
}

// One point at (u, v) of an upright unit square at (cx, cy): x = cx + 0.5 + u.
// Its weight is 1, so the evidence is 1 or 0.
double one_point(Case& c, Path path, double cx, double cy, double u, double v,
                 double* evidence) {
  c.centres = {cx, cy};
  c.shapes = {1, 1, 0};
  c.points = {u, v};
  c.weights = {1};
  std::vector<double> seen;
  const double mean = run_copies(c, path, &seen)[0];
  *evidence = seen[0];
  return mean;
}

TEST(RegionMeans, PointsOnEachEdgeOfTheImageAndOfItsPixels) {
  Case c = pixel_case();
  const double below_one = std::nextafter(1.0, 0.0);
  struct Row {
    double cx, cy, u, v, value;  // value 0 outside, else 10r + c + 1
  } rows[] = {
      {1, 1, 0, 0, 12},            // pixel (1, 1) from its centre
      {0.5, 0.5, 0, 0, 12},        // x = y = 1: its top left corner, inside
      {0.5, 1, -0.0, 0, 12},       // a negative zero offset
      {2, 3, 0.4999, 0, 33},       // just short of the next column
      {2, 3, 0.5, 0, 34},          // exactly on the border: the next column
      {2, 3, 0, 0.5, 43},          // and the next row
      {0.5 - 1e-12, 2, 0, 0, 0},   // left of column 1
      {below_one - 0.5, 2, 0, 0, 0},
      {5, 2, 0.4999, 0, 26},       // right edge of column 5, inside
      {5, 2, 0.5, 0, 0},           // x = 6: right of the image
      {3, below_one - 0.5, 0, 0, 0},  // above row 1
      {3, 4, 0, 0.4999, 44},       // bottom edge of row 4, inside
      {3, 4, 0, 0.5, 0},           // y = 5: below the image
      {3, 2, -3, 0, 0},            // far left, through the offset
      {3, 2, 0, 10, 0},            // far below
      {-1e300, 2, 0, 0, 0},        {1e300, 2, 0, 0, 0},
      {3, 4294967297.0, 0, 0, 0},  // past any 32-bit row
      {kNaN, 2, 0, 0, 0},          {3, kNaN, 0, 0, 0},
      {kInf, 2, 0, 0, 0},          {3, -kInf, 0, 0, 0},
      {3, 2, kNaN, 0, 0},          {3, 2, 0, kInf, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "centre " << row.cx << ", " << row.cy << ", point "
                                      << row.u << ", " << row.v);
    for (Path path : kPaths) {
      double evidence;
      EXPECT_EQ(row.value, one_point(c, path, row.cx, row.cy, row.u, row.v, &evidence))
          << name(path);
      EXPECT_EQ(row.value != 0 ? 1.0 : 0.0, evidence) << name(path);
    }
  }
}

TEST(RegionMeans, ShapesTurnAndScaleThePointsAndNonFiniteShapesFindNothing) {
  Case c = pixel_case();
  c.centres = {3, 2};
  c.points = {1, 0, 0, 1, 0, 0};  // along a, along b, the centre
  c.weights = {100, 10, 1};
  struct Row {
    double a, b, t, mean;
  } rows[] = {
      {1, 1, 0, 100 * 25 + 10 * 34 + 24},      // (2, 4), (3, 3), (2, 3)
      {0, 0, 0, 111 * 24},                     // all at the centre
      {0, 0, kNaN, 0},                         // 0 * NaN: a NaN position
      {1, 1, M_PI / 2, 100 * 34 + 10 * 23 + 24},  // a points down, b left
      {2, 1, M_PI, 100 * 22 + 10 * 14 + 24},   // a points left, b up
      {kNaN, 1, 0, 0},                         // 0 * NaN at every point
      {1, kInf, 0, 0},                         // bs = Inf * sin(0) = NaN
      {1, 1, kInf, 0},                         {-1, 1, 0, 100 * 23 + 10 * 34 + 24},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "a " << row.a << ", b " << row.b << ", t " << row.t);
    c.shapes = {row.a, row.b, row.t};
    for (Path path : kPaths) {
      SCOPED_TRACE(name(path));
      EXPECT_EQ(row.mean, run_copies(c, path)[0]);
      expect_same_bits(plain_means(c), c.run(path));
    }
  }
}

// The bins of the histograms' edges: 0 <= z <= 256 has one, the top edge
// 256 in the last bin; a point with a value past either end, or a NaN, has
// no evidence and the value 0.
TEST(RegionMeans, BinsOfValuesAtAndPastTheEndsAndOfNaN) {
  // One pixel, B = 4 (bins of 64), share holding its cell + 1.
  Case c{1, 1, 4, {0, 0, 0}, {}, {1, 1}, {0.2, 0.1, 0}, {0, 0}, {1}};
  for (int k = 0; k < 64; ++k) c.share.push_back(k + 1);
  const double below_64 = std::nextafter(64.0, 0.0), below_256 = std::nextafter(256.0, 0.0),
               past_256 = std::nextafter(256.0, 512.0), tiny = 4.9e-324;
  struct Row {
    double z1, z2, z3, value;  // value 0: no evidence
  } rows[] = {
      {0, 0, 0, 1},          {below_64, 64, 0, 1 + 0 + 4}, {-0.0, -0.0, -0.0, 1},
      {tiny, 0, 0, 1},       {255, 255.999, 256, 64},      {below_256, 256, 128, 1 + 3 + 4 * 3 + 16 * 2},
      {-tiny, 0, 0, 0},      {0, -5, 0, 0},                {0, 0, -1e300, 0},
      {past_256, 0, 0, 0},   {0, 300, 0, 0},               {0, 0, 1e300, 0},
      {kInf, 0, 0, 0},       {0, -kInf, 0, 0},             {kNaN, 0, 0, 0},
      {0, kNaN, 0, 0},       {0, 0, kNaN, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.z1 << ", " << row.z2 << ", " << row.z3);
    c.image = {row.z1, row.z2, row.z3};
    for (Path path : kPaths) {
      std::vector<double> evidence;
      EXPECT_EQ(row.value, run_copies(c, path, &evidence)[0]) << name(path);
      EXPECT_EQ(row.value != 0 ? 1.0 : 0.0, evidence[0]) << name(path);
    }
  }
  // B = 1: every colour of 0 .. 256 in the one cell; B = 256: a bin for
  // each whole value, 256 in the last.
  const Case one{1, 1, 1, {0, 256, 12}, {0.375}, {1, 1}, {0, 0, 0}, {0, 0}, {2}};
  Case all{1, 2, 256, {37.5, 255.5, 0, 0, 200, 256}, {}, {1.5, 1}, {0.5, 1, 0}, {-1, 0, 1, 0}, {1, 1000}};
  for (int k = 0; k < 256 * 256 * 256; ++k) all.share.push_back(k + 1);
  for (Path path : kPaths) {
    EXPECT_EQ(0.75, one.run(path)[0]) << name(path);
    EXPECT_EQ((37 + 256 * 256 * 200 + 1) + 1000.0 * (255 + 256 * 256 * 255 + 1), all.run(path)[0])
        << name(path);
  }
}

// The evidence adds the weights themselves, not weight times 1: an
// infinite or NaN weight on a point without evidence leaves it alone.
TEST(RegionMeans, EvidenceAddsTheWeightsOfThePointsWithEvidence) {
  Case c{1, 1, 1, {10, 20, 30}, {2}, {1, 1}, {1, 1, 0}, {0, 0, 5, 0, 0, 0}, {}};
  struct Row {
    std::vector<double> weights;  // of the points on, off, on the pixel
    double mean, evidence;
  } rows[] = {
      {{1, 1, 1}, 4, 2},
      {{0.5, kInf, 0.25}, kNaN, 0.75},   // Inf * 0 in the mean alone
      {{0.5, kNaN, 0.25}, kNaN, 0.75},
      {{-1, 1, 0.5}, -1, -0.5},
      {{1e308, 1, 1e308}, kInf, kInf},
  };
  for (const Row& row : rows) {
    c.weights = row.weights;
    for (Path path : kPaths) {
      SCOPED_TRACE(name(path));
      std::vector<double> evidence;
      const double mean = run_copies(c, path, &evidence)[0];
      if (std::isnan(row.mean))
        EXPECT_TRUE(std::isnan(mean));  // a NaN's sign bit is the processor's
      else
        EXPECT_EQ(row.mean, mean);
      EXPECT_EQ(row.evidence, evidence[0]);
    }
  }
}

TEST(RegionMeans, EmptyCountsGiveEmptyOrZeroMeans) {
  const Case base = random_case(6, 7, 2, 3, 2, 2);
  std::vector<int32_t> scratch(6 * 7);
  for (int32_t* cells : {static_cast<int32_t*>(nullptr), scratch.data()}) {
    SCOPED_TRACE(cells ? "cells" : "direct");
    double guard = 42, evidence_guard = 43;
    // N = 0 or M = 0: nothing to write.
    region_means(base.image.data(), 6, 7, base.share.data(), 2, nullptr, nullptr, 0,
                 base.points.data(), base.P(), base.weights.data(), 2, &guard, &evidence_guard,
                 cells);
    region_means(base.image.data(), 6, 7, base.share.data(), 2, base.centres.data(),
                 base.shapes.data(), 3, base.points.data(), base.P(), nullptr, 0, &guard,
                 &evidence_guard, cells);
    EXPECT_EQ(42, guard);
    EXPECT_EQ(43, evidence_guard);
    // P = 0: every sum +0.
    std::vector<double> means(6, kNaN), evidence(6, kNaN);
    region_means(base.image.data(), 6, 7, base.share.data(), 2, base.centres.data(),
                 base.shapes.data(), 3, nullptr, 0, nullptr, 2, means.data(), evidence.data(),
                 cells);
    expect_same_bits(std::vector<double>(6, 0.0), means);
    expect_same_bits(std::vector<double>(6, 0.0), evidence);
    // An image without pixels: every point outside, without evidence.
    region_means(nullptr, 0, 7, base.share.data(), 2, base.centres.data(), base.shapes.data(), 3,
                 base.points.data(), base.P(), base.weights.data(), 2, means.data(),
                 evidence.data(), cells);
    for (double mean : means) EXPECT_EQ(0.0, mean);
    for (double seen : evidence) EXPECT_EQ(0.0, seen);
  }
}

// Cells are asked for only when the image has pixels, fewer than the
// call's points, and some means are wanted.
TEST(RegionMeans, CellsForImagesOfFewerPixelsThanPoints) {
  struct Row {
    int32_t rows, cols, N, P, M, cells;
  } rows[] = {
      {80, 60, 300, 132, 1, 4800},          // the tracker's
      {80, 60, 300, 16, 3, 0},              // 4800 pixels, 4800 points: not fewer
      {80, 60, 1, 4801, 3, 4800},
      {80, 60, 300, 16, 0, 0},              // no means
      {0, 60, 300, 132, 1, 0},              // no pixels
      {80, 0, 300, 132, 1, 0},
      {80, 60, 0, 132, 1, 0},               // no points
      {80, 60, 300, 0, 1, 0},
      {10000, 10000, 300, 132, 1, 0},       // a large image, few points
      {1000, 1000, 65536, 65536, 1, 1000000},  // N*P past 32 bits
      {715827882, 1, INT32_MAX, INT32_MAX, INT32_MAX, 715827882},  // the largest
  };
  for (const Row& row : rows)
    EXPECT_EQ(row.cells, region_means_cell_count(row.rows, row.cols, row.N, row.P, row.M))
        << row.rows << " x " << row.cols << ", N " << row.N << ", P " << row.P << ", M " << row.M;
}

// A call large enough to share out gives the same bits by either path
// with any thread count, also with fewer helper threads than asked for.
TEST(RegionMeans, ThreadsGiveTheSameBits) {
  const Case c = random_case(100, 120, 8, 3000, 27, 1);
  std::vector<double> want_evidence, evidence;
  const std::vector<double> want = plain_means(c, &want_evidence);
  for (Path path : kPaths) {
    SCOPED_TRACE(name(path));
    expect_same_bits(want, c.run(path, 1));
    for (int threads : {2, 3, 16, 1000}) {
      expect_same_bits(want, c.run(path, threads));
      expect_same_bits(want, c.run(path, threads, &evidence));
      expect_same_bits(want_evidence, evidence);
    }
    EXPECT_GT(worker_threads_alive(), 1);
    for (int limit : {0, 1}) {
      release_worker_threads();
      limit_worker_threads(limit);
      expect_same_bits(want, c.run(path, 4));
      EXPECT_EQ(limit, worker_threads_alive());
    }
    limit_worker_threads(-1);
    release_worker_threads();
  }
}

// An image of a million pixels has its cells shared out among the threads
// too, by columns.
TEST(RegionMeans, ThreadsShareOutTheCellsOfALargeImage) {
  const Case c = random_case(1000, 1000, 8, 1100, 31, 1);
  expect_same_bits(plain_means(c), c.run(Path::kCells, 4));
  EXPECT_GT(worker_threads_alive(), 0);
  release_worker_threads();
}

}  // namespace
