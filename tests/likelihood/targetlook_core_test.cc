#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "histogram/ellipse_colour_histograms.h"
#include "likelihood/target_look.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// An image of varied values, a few without a bin (NaN, below 0, above 256).
std::vector<double> scene(int rows, int cols) {
  std::vector<double> image(3 * rows * cols);
  for (size_t k = 0; k < image.size(); ++k) image[k] = std::floor(std::fmod(k * 61.803, 257.0) * 4) / 4;
  for (size_t k = 5; k < image.size(); k += 37) image[k] = kNaN;
  for (size_t k = 9; k < image.size(); k += 41) image[k] = k % 2 ? -1 : 300;
  return image;
}

// The ring by a plain loop over every pixel of the image: in the outer box
// and not in the inner one, each box spanning max(ceil(c - r), 1) to
// min(floor(c + r), size) along each axis.
std::vector<double> plain_ring(const std::vector<double>& image, int rows, int cols,
                               const std::vector<double>& edges, const double* centre,
                               const double* upright, double surround) {
  const int B = static_cast<int>(edges.size()) - 1;
  auto in_box = [&](int x, int y, double scale) {
    const double position[2] = {static_cast<double>(x), static_cast<double>(y)};
    const int sizes[2] = {cols, rows};
    for (int d = 0; d < 2; ++d) {
      const double r = scale * upright[d];
      const double first = std::fmax(std::ceil(centre[d] - r), 1);
      const double last = std::fmin(std::floor(centre[d] + r), sizes[d]);
      if (!(position[d] >= first && position[d] <= last)) return false;
    }
    return true;
  };
  std::vector<double> ring(B * B * B, 0);
  double pixels = 0;
  for (int x = 1; x <= cols; ++x)
    for (int y = 1; y <= rows; ++y) {
      if (!in_box(x, y, surround) || in_box(x, y, 1)) continue;
      pixels += 1;
      int cell = 0, scale = 1;
      for (int k = 0; k < 3 && cell >= 0; ++k) {
        const int bin = find_bin(image[(y - 1) + rows * (x - 1) + rows * cols * k], edges.data(), B);
        cell = bin < 0 ? -1 : cell + scale * bin;
        scale *= B;
      }
      if (cell >= 0) ring[cell] += 1;
    }
  for (double& count : ring) count /= std::fmax(pixels, 1);
  return ring;
}

// The ring of the rectangle's upright box: the pixels of the outer box
// outside the inner one, whole or cut by the image's edges, for even and
// uneven edges; none where the outer box is off the image or within the
// inner one.
TEST(TargetLookCore, RingIsTheOuterBoxLessTheInnerOnesPixels) {
  struct Row {
    int rows, cols;
    double cx, cy, a, b, t, surround;
    std::vector<double> edges;
  } rows[] = {
      {30, 40, 20, 15, 5, 4, 0, 1.4142135623730951, {0, 128, 256}},
      {30, 40, 20.5, 15.5, 5, 4, 0.3, 2, {0, 64, 128, 192, 256}},
      {30, 40, 2, 28, 6, 3, -1, 3, {0, 100, 150, 256}},
      {30, 40, 39.9, 0.2, 10, 12, 2, 1.1, {0, 32, 64, 96, 128, 160, 192, 224, 256}},
      {30, 40, -50, 15, 5, 4, 0, 1.5, {0, 128, 256}},
      {30, 40, 20, 15, 50, 40, 0, 1.5, {0, 128, 256}},
      {1, 1, 1, 1, 0.2, 0.2, 0, 5, {0, 256}},
      {30, 40, 20, 15, 0, 0, 0, 2, {0, 128, 256}},
      {30, 40, 20, 15, kNaN, 4, 0, 2, {0, 128, 256}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "centre " << row.cx << ", " << row.cy << ", a " << row.a);
    const std::vector<double> image = scene(row.rows, row.cols);
    const int B = static_cast<int>(row.edges.size()) - 1, cells = B * B * B;
    const std::vector<double> share(cells, 0.5);
    const double centre[2] = {row.cx, row.cy}, shape[3] = {row.a, row.b, row.t};
    std::vector<double> histogram(cells, 0), ring(cells, 0);
    TargetLook look;
    target_look(image.data(), row.rows, row.cols, share.data(), B, row.edges.data(), centre, shape,
                nullptr, 0, nullptr, row.surround, 1, histogram.data(), ring.data(), &look);
    EXPECT_EQ(plain_ring(image, row.rows, row.cols, row.edges, centre, look.upright, row.surround),
              ring);
  }
}

// The ellipse goes to the histogram turned by its whole quarter turns, a
// and b swapped for an odd count: the same ellipse, scanned along the axis
// nearer x.
TEST(TargetLookCore, HistogramIsTheEllipsesTurnedByWholeQuarters) {
  const int rows = 30, cols = 40;
  const std::vector<double> image = scene(rows, cols), edges = {0, 64, 128, 192, 256};
  const std::vector<double> share(64, 0.5);
  const double quarter = 3.141592653589793 / 2;
  struct Row {
    double t, a, b, turned_t;
  } table[] = {
      {0.2, 9, 4, 0.2},
      {quarter, 4, 9, 0},
      {-quarter - 0.3, 4, 9, -quarter - 0.3 + quarter},
      {2 * quarter + 0.1, 9, 4, 2 * quarter + 0.1 - 2 * quarter},
      {7, 9, 4, 7 - 4 * quarter},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.t);
    const double centre[2] = {20.3, 14.8}, shape[3] = {9, 4, row.t};
    const double turned[3] = {row.a, row.b, row.turned_t};
    std::vector<double> histogram(64, 0), ring(64, 0), want(64, 0);
    TargetLook look;
    target_look(image.data(), rows, cols, share.data(), 4, edges.data(), centre, shape, nullptr, 0,
                nullptr, 1.5, 1, histogram.data(), ring.data(), &look);
    ellipse_colour_histograms(image.data(), rows, cols, centre, turned, 1, edges.data(), 4,
                              edges.data(), 4, edges.data(), 4, want.data());
    EXPECT_EQ(want, histogram);
  }
}

}  // namespace
