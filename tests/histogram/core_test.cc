#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "common/threads.h"
#include "histogram/ellipse_colour_histograms.h"
#include "tests/histogram/plain_histograms.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kPi = 3.14159265358979323846;

struct Case {
  int n, m;
  std::vector<double> image, centres, shapes, E1, E2, E3;

  std::vector<double> run(int threads = 1) const {
    const int N = static_cast<int>(centres.size() / 2);
    std::vector<double> H((E1.size() - 1) * (E2.size() - 1) * (E3.size() - 1) * N, 0.0);
    ellipse_colour_histograms(image.data(), n, m, centres.data(), shapes.data(), N,
                              E1.data(), static_cast<int>(E1.size()) - 1, E2.data(),
                              static_cast<int>(E2.size()) - 1, E3.data(),
                              static_cast<int>(E3.size()) - 1, H.data(), threads);
    return H;
  }
  std::vector<double> plain() const {
    std::vector<double> H;
    plain_histograms(image, n, m, centres, shapes, E1, E2, E3, H);
    return H;
  }
};

std::vector<double> uniform_edges(double first, double step, int bins) {
  std::vector<double> edges;
  for (int k = 0; k <= bins; ++k) edges.push_back(first + k * step);
  return edges;
}

const std::vector<double> kDefaultEdges = uniform_edges(0, 32, 8);

// Pixel (row y, column x), from 1, of channel p (from 0).
double& pixel(Case& c, int y, int x, int p) {
  return c.image[static_cast<size_t>(p) * c.n * c.m + (x - 1) * c.n + (y - 1)];
}

Case blank(int n, int m) {
  Case c{n, m, std::vector<double>(3 * n * m, 0.0), {}, {}, kDefaultEdges,
         kDefaultEdges, kDefaultEdges};
  return c;
}

void expect_bitwise_equal(const std::vector<double>& got,
                          const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k)
    ASSERT_EQ(0, std::memcmp(&got[k], &want[k], sizeof(double)))
        << "cell " << k << ": " << got[k] << " vs " << want[k];
}

TEST(FindBin, EdgeRules) {
  const std::vector<double> three = {0, 1, 2, 3}, doubled = {0, 1, 1, 2},
                            top = {0, 2, 2}, one = {-1, 1}, nan_mid = {0, kNaN, 2};
  struct Row {
    const std::vector<double>* edges;
    double z;
    int bin;
  } rows[] = {
      {&three, 0, 0},     {&three, 1, 1},     {&three, 2.5, 2},  {&three, 3, 2},
      {&three, -0.1, -1}, {&three, 3.1, -1},  {&three, kNaN, -1}, {&three, kInf, -1},
      {&doubled, 1, 2},   {&top, 2, 1},       {&one, -1, 0},     {&one, 1, 0},
      {&one, 0, 0},       {&nan_mid, 1.5, 0}, {&nan_mid, 2, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.bin, find_bin(r.z, r.edges->data(), static_cast<int>(r.edges->size()) - 1))
        << "z = " << r.z;
  const std::vector<double> nan_outer = {kNaN, 1, 2};
  EXPECT_EQ(-1, find_bin(1.5, nan_outer.data(), 2));
}

TEST(Histograms, AxisAlignedWorkedExample) {
  Case c = blank(7, 7);
  c.centres = {5, 5};
  c.shapes = {2, 1, 0};
  // The inside pixels (4,5), (5,5), (6,5) are (column, row): put them in three
  // cells of channel 1; every other pixel would land in cell 0.
  pixel(c, 5, 4, 0) = 40;
  pixel(c, 5, 5, 0) = 70;
  pixel(c, 5, 6, 0) = 100;
  const std::vector<double> H = c.run();
  const double S = 0.9375 + 1 + 0.9375;
  EXPECT_EQ(2.875, S);
  std::vector<double> want(512, 0.0);
  want[1] = 0.9375 * (1 / S);
  want[2] = 1 * (1 / S);
  want[3] = 0.9375 * (1 / S);
  expect_bitwise_equal(H, want);

  Case same = blank(7, 7);
  same.centres = {5, 5};
  same.shapes = {2, 1, 0};
  EXPECT_EQ(1.0, same.run()[0]);
}

TEST(Histograms, RotatedEllipseIsScannedWhole) {
  // a = 2 along y after a quarter turn, b = 5 along x: (6, 10) has q = 0.64.
  Case c = blank(15, 15);
  c.centres = {10, 10};
  c.shapes = {2, 5, kPi / 2};
  pixel(c, 10, 6, 0) = 255;
  const std::vector<double> H = c.run();
  EXPECT_GT(H[7], 0.0);
  expect_bitwise_equal(H, c.plain());
}

TEST(Histograms, RegionsAtAndBeyondTheImage) {
  Case c = blank(10, 12);
  std::mt19937 rng(7);
  for (double& v : c.image) v = rng() % 256;
  c.centres = {-20, 5, 6, 40, 1, 1, 12, 5};  // outside, outside, corner, edge
  c.shapes = {3, 3, 0, 3, 3, 0.3, 4, 2, 0.5, 5, 3, -0.7};
  const std::vector<double> H = c.run();
  for (int k = 0; k < 1024; ++k) ASSERT_EQ(0.0, H[k]);
  double corner = 0, edge = 0;
  for (int k = 0; k < 512; ++k) corner += H[1024 + k], edge += H[1536 + k];
  EXPECT_NEAR(1.0, corner, 1e-12);
  EXPECT_NEAR(1.0, edge, 1e-12);
  expect_bitwise_equal(H, c.plain());
}

TEST(Histograms, UnbinnedSamplesKeepTheirWeight) {
  Case c = blank(7, 7);
  c.centres = {5, 5};
  c.shapes = {2, 1, 0};
  pixel(c, 5, 6, 1) = 300;  // above the last edge of channel 2
  const std::vector<double> H = c.run();
  EXPECT_EQ((1 + 0.9375) * (1 / 2.875), H[0]);
}

TEST(Histograms, SinglePixelImage) {
  Case c = blank(1, 1);
  c.image = {10, 100, 200};
  c.centres = {1, 1};
  c.shapes = {0.5, 0.5, 0};
  const std::vector<double> H = c.run();
  EXPECT_EQ(1.0, H[0 + 8 * 3 + 64 * 6]);
}

TEST(Histograms, ZeroRegionsWriteNothing) {
  Case c = blank(4, 4);
  double H = 42;
  ellipse_colour_histograms(c.image.data(), 4, 4, nullptr, nullptr, 0, c.E1.data(), 8,
                            c.E2.data(), 8, c.E3.data(), 8, &H);
  EXPECT_EQ(42, H);
}

TEST(Histograms, OnlyThePixelItselfIsSampled) {
  // Non-finite neighbours below and to the right of the inside pixels.
  Case c = blank(7, 7);
  c.centres = {5, 5};
  c.shapes = {2, 1, 0};
  for (int p = 0; p < 3; ++p)
    for (int x = 4; x <= 7; ++x) pixel(c, 6, x, p) = kNaN, pixel(c, 5, 7, p) = kInf;
  EXPECT_EQ(1.0, c.run()[0]);
}

TEST(Histograms, DegenerateRegionsGiveZeroColumns) {
  Case c = blank(9, 9);
  c.centres = {5, 5, 5, 5, 5, 5, kNaN, 5, 5, 5, 5, 5};
  c.shapes = {-2, 2, 0, 2, 0, 0, 0, 3, 1, 3, 3, 0, 3, 3, kNaN, 3, 3, kInf};
  const std::vector<double> H = c.run();
  for (double v : H) ASSERT_EQ(0.0, v);
}

// An infinite half-axis gives the strip about the other axis across the
// whole image, at every angle: at angle 0 (a sine of exactly 0) the same
// columns as at an angle whose sine is too small to move any position.
TEST(Histograms, InfiniteHalfAxesScanOnlyTheImage) {
  Case c = blank(50, 60);
  std::mt19937 rng(3);
  for (double& v : c.image) v = rng() % 256;
  const double shapes[][2] = {{kInf, 4}, {5, kInf}, {kInf, kInf}};
  for (const auto& axes : shapes)
    for (double theta : {0.0, -0.0, 1e-300, 0.3, 1.2}) {
      c.centres.insert(c.centres.end(), {30, 25.5});
      c.shapes.insert(c.shapes.end(), {axes[0], axes[1], theta});
    }
  const std::vector<double> H = c.run();
  expect_bitwise_equal(H, c.plain());
  const size_t h = 512;
  for (size_t i = 0; i < 15; ++i) {
    double total = 0;
    for (size_t k = 0; k < h; ++k) total += H[i * h + k];
    EXPECT_NEAR(1.0, total, 1e-12) << "region " << i;
    if (i % 5 < 3) {  // angles 0, -0 and 1e-300 of the same half-axes
      EXPECT_TRUE(std::equal(H.begin() + i * h, H.begin() + (i + 1) * h,
                             H.begin() + (i - i % 5 + 2) * h));
    }
  }
  // Both infinite: every pixel with weight 1, so each cell is its share of
  // the image's pixels.
  Case whole = blank(4, 5);
  whole.centres = {-100, 7};
  whole.shapes = {kInf, kInf, 0};
  const std::vector<double> all = whole.run();
  EXPECT_EQ(1.0, all[0]);
}

// Each value in a single-pixel region of its own, in channels 1 and 2
// (in opposite orders) against these edges: the core's histograms against
// the plain loop's, whose bins are find_bin's.
void expect_bins_of_bisection(const std::vector<double>& edges,
                              const std::vector<double>& values) {
  const int count = static_cast<int>(values.size());
  Case c = blank(count, 1);
  c.E1 = edges;
  c.E2 = edges;
  c.E3 = {0, 1};
  for (int y = 1; y <= count; ++y) {
    pixel(c, y, 1, 0) = values[y - 1];
    pixel(c, y, 1, 1) = values[count - y];
    c.centres.insert(c.centres.end(), {1, static_cast<double>(y)});
    c.shapes.insert(c.shapes.end(), {0.5, 0.5, 0});
  }
  expect_bitwise_equal(c.run(), c.plain());
}

// Every value that matters to a bin: each edge, its neighbours, values
// between and beyond, NaN and infinities, one single-pixel region each.
TEST(Histograms, BinLookupAgreesWithBisection) {
  const std::vector<std::vector<double>> edge_sets = {
      kDefaultEdges,
      uniform_edges(-1, 0.1, 20),
      {0, 1, 2.5, 2.5, 7, 30, 31, 200},
      {0, 0, 0, 5},
      {0, 5, 5, 5},
      {3, 1, 2, 0, 4},
      {0, kNaN, 2, 3},
      {-kInf, 0, 1, kInf},
      {1e-300, 2e-300, 1e300},
      {-1e308, 0, 1e308},
      {7, 7},
  };
  for (const auto& edges : edge_sets) {
    std::vector<double> values = {kNaN, kInf, -kInf, 0, -0.0, 1e-320};
    for (double e : edges)
      for (double v : {e, std::nextafter(e, -kInf), std::nextafter(e, kInf), e / 2,
                       e * 1.5, e + 0.5, e - 0.5})
        values.push_back(v);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> spread(-300, 300);
    for (int k = 0; k < 200; ++k) values.push_back(spread(rng));
    expect_bins_of_bisection(edges, values);
  }
}

// Evenly spaced edges of subnormal and barely normal spacing, from several
// starts, with values on, beside and between every edge: the arithmetic of
// even spacing must not stand in for the bisection where it cannot hold.
TEST(Histograms, SubnormalEdgesBinAsTheBisection) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double least_normal = std::numeric_limits<double>::min();
  std::vector<std::vector<double>> edge_sets = {
      {0, 1e-310, 2e-310, 3e-310}, {0, tiny, 2 * tiny, 4 * tiny}, {0, 1e-310, 1, 2}};
  for (double step : {tiny, 3 * tiny, std::ldexp(1.0, -1060), 1e-310, std::ldexp(1.0, -1023),
                      least_normal * 0.75, least_normal, std::ldexp(1.0, -1020), 3e-308})
    for (double first : {0.0, -2 * step, 5 * step, -1e-309, 1e-300})
      for (int bins : {1, 3, 8}) edge_sets.push_back(uniform_edges(first, step, bins));
  for (const auto& edges : edge_sets) {
    SCOPED_TRACE(::testing::Message() << "edges from " << edges.front() << " to "
                                      << edges.back());
    std::vector<double> values = {0, -0.0, tiny, -tiny, kNaN};
    for (size_t k = 0; k < edges.size(); ++k) {
      const double e = edges[k];
      for (double v : {e, std::nextafter(e, -kInf), std::nextafter(e, kInf)}) values.push_back(v);
      if (k + 1 < edges.size()) values.push_back(e + (edges[k + 1] - e) / 2);
    }
    expect_bins_of_bisection(edges, values);
  }
}

// Random regions of every kind against the plain loop, bit for bit: round
// and thin, rotated, fractional and whole centres and half-axes (whole ones
// put positions exactly on the boundary), inside, across and outside the
// image, on integer and on real-valued pixels.
std::vector<Case> make_random_cases() {
  std::vector<Case> all;
  std::mt19937 rng(2024);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  for (int trial = 0; trial < 12; ++trial) {
    Case c = blank(40 + trial * 7, 55 + trial * 5);
    for (double& v : c.image) v = trial % 2 ? std::floor(uniform(0, 256)) : uniform(-10, 270);
    if (trial % 3 == 1) {
      c.E1 = uniform_edges(0, 16, 16);
      c.E2 = {0, 50, 60, 61, 200, 256};
      c.E3 = {0, 256};
    }
    for (int r = 0; r < 300; ++r) {
      const bool whole = r % 4 == 0;
      double xc = uniform(-10, c.m + 10), yc = uniform(-10, c.n + 10);
      double a = std::exp(uniform(std::log(0.1), std::log(60.0)));
      double b = r % 5 == 0 ? a * std::exp(uniform(-5, 5)) : std::exp(uniform(std::log(0.1), std::log(60.0)));
      double theta = r % 3 == 0 ? 0 : (r % 7 == 0 ? kPi / 4 * (r % 8) : uniform(-7, 7));
      if (whole) xc = std::round(xc), yc = std::round(yc), a = std::ceil(a), b = std::ceil(b);
      if (r % 11 == 0) xc += 0.5, yc -= 0.5;
      c.centres.insert(c.centres.end(), {xc, yc});
      c.shapes.insert(c.shapes.end(), {a, b, theta});
    }
    // Needles at and just past the limits of the chord's bounds.
    for (double theta : {0.3, kPi / 2 - 1e-9, 1e-12, 2.0}) {
      c.centres.insert(c.centres.end(), {20.1, 19.9, 20.5, 20.5, 20, 20});
      c.shapes.insert(c.shapes.end(), {1048576, 0.25, theta, 0.25, 1048576, theta,
                                       2e6, 0.2, theta});
    }
    all.push_back(c);
  }
  return all;
}

const std::vector<Case>& random_cases() {
  static const std::vector<Case> cases = make_random_cases();
  return cases;
}

TEST(Histograms, AgreeWithThePlainLoopBitForBit) {
  for (const Case& c : random_cases()) expect_bitwise_equal(c.run(), c.plain());
}

// The same cases shared out among threads, more of them than regions too,
// and with fewer helper threads than asked for (none at all, then one).
TEST(Histograms, ThreadsGiveTheSameBits) {
  for (const Case& c : random_cases()) {
    const std::vector<double> alone = c.run(1);
    for (int threads : {2, 3, 16, 1000}) expect_bitwise_equal(c.run(threads), alone);
  }
  EXPECT_GT(worker_threads_alive(), 2);
  for (int limit : {0, 1}) {
    release_worker_threads();
    limit_worker_threads(limit);
    for (const Case& c : random_cases()) expect_bitwise_equal(c.run(8), c.run(1));
    EXPECT_EQ(limit, worker_threads_alive());
  }
  limit_worker_threads(-1);
  release_worker_threads();
}

}  // namespace
