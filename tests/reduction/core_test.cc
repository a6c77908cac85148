#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "common/threads.h"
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

// An image's sizes, factor, and box of blocks (first column and row from
// 0, columns, rows); a column count of -1 takes all whole blocks.
struct Box {
  int n, m, planes, f, X0, Y0, C, R;
};

// Every block of the box of the image values (doubles or bytes) as the
// plain sums give it, bit for bit.
template <typename Value>
void expect_plain_means(const Box& row, const std::vector<Value>& values) {
  SCOPED_TRACE(::testing::Message() << row.n << " x " << row.m << " x " << row.planes
                                    << ", f = " << row.f << ", from " << row.X0 << ", " << row.Y0);
  const std::vector<double> image(values.begin(), values.end());
  const int C = row.C < 0 ? row.m / row.f : row.C, R = row.R < 0 ? row.n / row.f : row.R;
  std::vector<double> means(R * C * row.planes, std::nan(""));
  block_means(values.data(), row.n, row.m, row.planes, row.f, row.X0, row.Y0, C, R, means.data());
  for (int p = 0; p < row.planes; ++p)
    for (int X = 0; X < C; ++X)
      for (int Y = 0; Y < R; ++Y)
        ASSERT_EQ(block_mean(image, row.n, row.m, row.f, row.Y0 + Y, row.X0 + X, p),
                  means[Y + R * X + R * C * p])
            << "block " << Y << ", " << X << ", " << p;
}

TEST(BlockMeans, SmallCaseByHand) {
  // 3 x 5 x 1, f = 2: one row of two blocks; the last row and column drop.
  const std::vector<double> image = {1, 2, 100, 3, 4, 100, 5, 6, 100, 7, 8, 100, 100, 100, 100};
  std::vector<double> means(2, -1.0);
  block_means(image.data(), 3, 5, 1, 2, 0, 0, 2, 1, means.data());
  EXPECT_EQ((std::vector<double>{2.5, 6.5}), means);
  // The second block alone.
  double second = -1.0;
  block_means(image.data(), 3, 5, 1, 2, 1, 0, 1, 1, &second);
  EXPECT_EQ(6.5, second);
}

TEST(BlockMeans, EveryBlockAsThePlainSumsGiveItBitForBit) {
  // Every factor from 1 to 9 (2 to 8 have loops of their own).
  const Box rows[] = {{7, 9, 3, 1, 0, 0, -1, -1},  {7, 9, 3, 2, 0, 0, -1, -1},
                      {12, 12, 3, 3, 0, 0, -1, -1}, {480, 640, 3, 6, 0, 0, -1, -1},
                      {31, 17, 2, 5, 0, 0, -1, -1}, {5, 5, 1, 5, 0, 0, -1, -1},
                      {4, 9, 3, 7, 0, 0, -1, -1},  {1, 1, 3, 1, 0, 0, -1, -1},
                      {480, 640, 3, 4, 37, 20, 50, 70}, {31, 17, 2, 3, 2, 4, 3, 6},
                      {31, 17, 2, 3, 4, 9, 1, 1}, {7, 9, 3, 2, 3, 2, 1, 1},
                      {17, 25, 2, 8, 0, 0, -1, -1}, {20, 19, 1, 9, 0, 0, -1, -1}};
  for (const Box& row : rows) expect_plain_means(row, rough_image(row.n * row.m * row.planes));
}

TEST(BlockMeans, BytesGiveBitForBitTheMeansOfTheSameImageAsDoubles) {
  // Every factor with a loop of its own (1 to 8 for bytes, 2 to 8 for
  // doubles) and run-time ones (1 for doubles, 9, 37), on images whose sizes leave ragged rows and columns, all whole
  // blocks (C = -1) or a box of them.
  const Box rows[] = {{7, 9, 3, 1, 0, 0, -1, -1},    {7, 9, 3, 1, 2, 3, 4, 2},
                      {9, 11, 3, 2, 0, 0, -1, -1},   {9, 11, 3, 2, 1, 2, 3, 2},
                      {20, 17, 3, 3, 0, 0, -1, -1},  {20, 17, 3, 3, 2, 1, 3, 5},
                      {23, 18, 2, 4, 0, 0, -1, -1},  {23, 18, 2, 4, 3, 4, 1, 1},
                      {26, 31, 3, 5, 0, 0, -1, -1},  {26, 31, 3, 5, 1, 0, 4, 5},
                      {29, 40, 1, 6, 0, 0, -1, -1},  {29, 40, 1, 6, 2, 1, 4, 3},
                      {30, 15, 3, 7, 0, 0, -1, -1},  {30, 15, 3, 7, 1, 2, 1, 2},
                      {35, 33, 2, 8, 0, 0, -1, -1},  {35, 33, 2, 8, 1, 1, 3, 3},
                      {40, 29, 3, 9, 0, 0, -1, -1},  {40, 29, 3, 9, 2, 0, 1, 4},
                      {80, 120, 3, 37, 0, 0, -1, -1}, {80, 120, 3, 37, 1, 1, 2, 1},
                      {480, 640, 3, 4, 37, 20, 50, 70},
                      // Columns of blocks taller than the whole-number path's
                      // scratch (reduced a run at a time), a factor past 16-bit
                      // sums across, the largest factor of whole numbers and the
                      // first left to the double sums.
                      {9000, 2, 1, 1, 0, 0, -1, -1}, {8300, 6, 2, 3, 1, 5, 1, 2700},
                      {610, 600, 1, 300, 0, 0, -1, -1}, {1024, 1030, 1, 1024, 0, 0, -1, -1},
                      {1030, 1030, 1, 1025, 0, 0, -1, -1}};
  for (const Box& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.n << " x " << row.m << " x " << row.planes
                                      << ", f = " << row.f << ", from " << row.X0 << ", " << row.Y0);
    const int count = row.n * row.m * row.planes;
    // Every byte value, with runs of 255 so that the largest sums occur.
    std::vector<uint8_t> bytes(count);
    for (int k = 0; k < count; ++k) bytes[k] = k % 5 == 0 ? 255 : (k * 97 + k / 7) % 256;
    const std::vector<double> image(bytes.begin(), bytes.end());
    const int C = row.C < 0 ? row.m / row.f : row.C, R = row.R < 0 ? row.n / row.f : row.R;
    std::vector<double> from_bytes(R * C * row.planes, std::nan("")),
        from_doubles(R * C * row.planes, std::nan(""));
    block_means(bytes.data(), row.n, row.m, row.planes, row.f, row.X0, row.Y0, C, R,
                from_bytes.data());
    block_means(image.data(), row.n, row.m, row.planes, row.f, row.X0, row.Y0, C, R,
                from_doubles.data());
    ASSERT_EQ(from_doubles, from_bytes);
    EXPECT_EQ(block_mean(image, row.n, row.m, row.f, row.Y0, row.X0, 0), from_bytes[0]);
  }
}

TEST(BlockMeans, RandomBytesGiveThePlainLoopsMeans) {
  // Random bytes, each block against the plain double sums, for the
  // factors that take four blocks at a time in vector registers (2 to 8)
  // and those on either side: columns of blocks whose count is no
  // multiple of four, blocks that end at the image's last row and column
  // (the last column of the last plane too, so a read past the image
  // shows under the sanitizers), boxes from the middle, and columns too
  // short for a run of four.
  const Box rows[] = {{2, 2, 3, 2, 0, 0, -1, -1},    {19, 6, 3, 2, 0, 0, -1, -1},
                      {30, 9, 3, 3, 0, 0, -1, -1},   {31, 10, 3, 3, 1, 2, 2, 7},
                      {36, 8, 3, 4, 0, 0, -1, -1},   {37, 13, 2, 4, 1, 3, 2, 5},
                      {45, 10, 3, 5, 0, 0, -1, -1},  {480, 640, 3, 5, 3, 4, 120, 90},
                      {54, 12, 3, 6, 0, 0, -1, -1},  {55, 13, 1, 6, 0, 1, 2, 8},
                      {63, 14, 3, 7, 0, 0, -1, -1},  {70, 14, 2, 7, 1, 2, 1, 7},
                      {72, 16, 3, 8, 0, 0, -1, -1},  {79, 17, 3, 8, 0, 4, 2, 5},
                      {16, 16, 1, 8, 0, 0, -1, -1},  {12, 3, 3, 1, 0, 0, -1, -1},
                      {81, 18, 3, 9, 0, 0, -1, -1}};
  std::mt19937 random(7);
  for (const Box& row : rows) {
    std::vector<uint8_t> bytes(row.n * row.m * row.planes);
    for (uint8_t& value : bytes) value = static_cast<uint8_t>(random());
    expect_plain_means(row, bytes);
  }
}

TEST(BlockMeans, NonFiniteValuesPassThroughAndZeroSignsAreFixed) {
  const double inf = std::numeric_limits<double>::infinity();
  // 2 x 6, f = 2: blocks {inf, 1, 1, 1}, {NaN, ...}, {-0, -0, -0, -0}.
  const std::vector<double> image = {inf, 1, 1, 1, std::nan(""), 0, 0, 0, -0.0, -0.0, -0.0, -0.0};
  std::vector<double> means(3);
  block_means(image.data(), 2, 6, 1, 2, 0, 0, 3, 1, means.data());
  EXPECT_EQ(inf, means[0]);
  EXPECT_TRUE(std::isnan(means[1]));
  // Sums start at +0, so a block of negative zeros gives +0.
  EXPECT_EQ(0.0, means[2]);
  EXPECT_FALSE(std::signbit(means[2]));
}

TEST(BlockMeans, NoBlocksWriteNothing) {
  const std::vector<double> image = rough_image(12);
  double guard = 42.0;
  block_means(image.data(), 3, 4, 1, 5, 0, 0, 0, 0, &guard);
  block_means(image.data(), 3, 4, 1, 1, 2, 1, 0, 2, &guard);
  block_means(image.data(), 3, 4, 1, 1, 2, 1, 2, 0, &guard);
  EXPECT_EQ(42.0, guard);
}

// Large reductions shared out among threads, more of them than columns of
// blocks too, and with fewer helper threads than asked for (none at all,
// then one), give the bits of one thread.
TEST(BlockMeans, ThreadsGiveTheSameBits) {
  struct Row {
    int n, m, planes, f, X0, Y0, C, R;
  } rows[] = {{480, 640, 3, 2, 0, 0, -1, -1}, {480, 640, 3, 6, 3, 2, 90, 70},
              {720, 1280, 3, 9, 0, 0, -1, -1}, {600, 700, 1, 300, 0, 0, 2, 2}};
  const auto reduce = [](const Row& row, const auto& image, int threads) {
    const int C = row.C < 0 ? row.m / row.f : row.C, R = row.R < 0 ? row.n / row.f : row.R;
    std::vector<double> means(R * C * row.planes, std::nan(""));
    block_means(image.data(), row.n, row.m, row.planes, row.f, row.X0, row.Y0, C, R,
                means.data(), threads);
    return means;
  };
  const auto expect_same = [](const std::vector<double>& a, const std::vector<double>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k)
      ASSERT_EQ(0, std::memcmp(&a[k], &b[k], sizeof(double))) << "mean " << k;
  };
  const auto every_row = [&](int threads) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << row.n << " x " << row.m << ", f = " << row.f
                                        << ", " << threads << " threads");
      const std::vector<double> image = rough_image(row.n * row.m * row.planes);
      std::vector<uint8_t> bytes(image.size());
      for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = (k * 97 + k / 7) % 256;
      expect_same(reduce(row, image, threads), reduce(row, image, 1));
      expect_same(reduce(row, bytes, threads), reduce(row, bytes, 1));
    }
  };
  for (int threads : {2, 3, 16, 1000}) every_row(threads);
  EXPECT_GT(worker_threads_alive(), 2);
  for (int limit : {0, 1}) {
    release_worker_threads();
    limit_worker_threads(limit);
    every_row(8);
    EXPECT_EQ(limit, worker_threads_alive());
  }
  limit_worker_threads(-1);
  release_worker_threads();
}

}  // namespace
