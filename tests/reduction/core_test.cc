#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "reduction/block_means.h"

namespace {

// The mean of one block, one value at a time in the stated order.
double block_mean(const std::vector<double>& image, int n, int m, int f, int Y, int X, int p) {
  double total = 0.0;
  for (int dx = 0; dx < f; ++dx) {
    double column = 0.0;
    for (int dy = 0; dy < f; ++dy) column += image[(f * Y + dy) + n * (f * X + dx) + n * m * p];
    total += column;
  }
  return total / (static_cast<double>(f) * f);
}

// Values of many magnitudes, so that the order of the sums shows.
std::vector<double> rough_image(int count) {
  std::vector<double> image(count);
  for (int k = 0; k < count; ++k) image[k] = std::ldexp(std::sin(k * 1.7) + 1.1, (k * 7) % 40 - 20);
  return image;
}

TEST(BlockMeans, SmallCaseByHand) {
  // 3 x 5 x 1, f = 2: one row of two blocks; the last row and column drop.
  const std::vector<double> image = {1, 2, 100, 3, 4, 100, 5, 6, 100, 7, 8, 100, 100, 100, 100};
  std::vector<double> means(2, -1.0);
  block_means(image.data(), 3, 5, 1, 2, means.data());
  EXPECT_EQ((std::vector<double>{2.5, 6.5}), means);
}

TEST(BlockMeans, EveryBlockAsThePlainSumsGiveItBitForBit) {
  struct Row {
    int n, m, planes, f;
  } rows[] = {{7, 9, 3, 1}, {7, 9, 3, 2}, {12, 12, 3, 3}, {480, 640, 3, 6},
              {31, 17, 2, 5}, {5, 5, 1, 5}, {4, 9, 3, 7}, {1, 1, 3, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.n << " x " << row.m << " x " << row.planes
                                      << ", f = " << row.f);
    const std::vector<double> image = rough_image(row.n * row.m * row.planes);
    const int R = row.n / row.f, C = row.m / row.f;
    std::vector<double> means(R * C * row.planes, std::nan(""));
    block_means(image.data(), row.n, row.m, row.planes, row.f, means.data());
    for (int p = 0; p < row.planes; ++p)
      for (int X = 0; X < C; ++X)
        for (int Y = 0; Y < R; ++Y)
          ASSERT_EQ(block_mean(image, row.n, row.m, row.f, Y, X, p), means[Y + R * X + R * C * p])
              << "block " << Y << ", " << X << ", " << p;
  }
}

TEST(BlockMeans, NonFiniteValuesPassThroughAndZeroSignsAreFixed) {
  const double inf = std::numeric_limits<double>::infinity();
  // 2 x 6, f = 2: blocks {inf, 1, 1, 1}, {NaN, ...}, {-0, -0, -0, -0}.
  const std::vector<double> image = {inf, 1, 1, 1, std::nan(""), 0, 0, 0, -0.0, -0.0, -0.0, -0.0};
  std::vector<double> means(3);
  block_means(image.data(), 2, 6, 1, 2, means.data());
  EXPECT_EQ(inf, means[0]);
  EXPECT_TRUE(std::isnan(means[1]));
  // Sums start at +0, so a block of negative zeros gives +0.
  EXPECT_EQ(0.0, means[2]);
  EXPECT_FALSE(std::signbit(means[2]));
}

TEST(BlockMeans, AFactorBeyondTheImageWritesNothing) {
  const std::vector<double> image = rough_image(12);
  double guard = 42.0;
  block_means(image.data(), 3, 4, 1, 5, &guard);
  EXPECT_EQ(42.0, guard);
}

}  // namespace
