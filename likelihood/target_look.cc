#include "likelihood/target_look.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "histogram/bin_lookup.h"
#include "histogram/ellipse_colour_histograms.h"
#include "likelihood/region_means.h"

namespace {

// The double nearest pi, the host's pi.
constexpr double kPi = 3.141592653589793;

// x^2 as the host's power operator forms it: by pow, which the compiler
// may not turn into x * x (the two can differ in the last bit).
double squared(double x) {
  volatile double two = 2;
  return std::pow(x, two);
}

// The pixels a box of half-extent r about c spans along an axis of size
// pixels, from 1: first..last, empty when first > last.
void span(double c, double r, int32_t size, double* first, double* last) {
  *first = std::fmax(std::ceil(c - r), 1);
  *last = std::fmin(std::floor(c + r), size);
}

// The pixel count of first..last (0 when empty); both lie within 1..size
// when it is not empty.
int32_t count_of(double first, double last) {
  return first <= last ? static_cast<int32_t>(last - first) + 1 : 0;
}

void ring_histogram(const double* image, int32_t rows, int32_t cols, int32_t B,
                    const double* edges, const double* centre, const double* upright,
                    double surround, double* ring) {
  double outer_first[2], outer_last[2], inner_first[2], inner_last[2];
  const int32_t sizes[2] = {cols, rows};
  for (int d = 0; d < 2; ++d) {
    span(centre[d], surround * upright[d], sizes[d], &outer_first[d], &outer_last[d]);
    span(centre[d], upright[d], sizes[d], &inner_first[d], &inner_last[d]);
  }
  const int32_t across = count_of(outer_first[0], outer_last[0]);
  const int32_t down = count_of(outer_first[1], outer_last[1]);
  if (across == 0 || down == 0) return;
  // Zero-based columns and rows of the outer box; each column's pixels
  // outside the inner box are one run, or the runs above and below it.
  const int32_t x0 = static_cast<int32_t>(outer_first[0]) - 1;
  const int32_t y0 = static_cast<int32_t>(outer_first[1]) - 1, y1 = y0 + down;
  const int32_t inner_across = count_of(inner_first[0], inner_last[0]);
  const int32_t inner_down = count_of(inner_first[1], inner_last[1]);
  const int32_t ix0 = inner_across > 0 ? static_cast<int32_t>(inner_first[0]) - 1 : 0;
  const int32_t iy0 = inner_down > 0 ? static_cast<int32_t>(inner_first[1]) - 1 : y0;
  const int32_t iy1 = inner_down > 0 ? iy0 + inner_down : y0;
  const int64_t plane = int64_t{rows} * cols;
  const ChannelBins bins = channel_bins(edges, B);
  int64_t pixels = 0;
  auto add_run = [&](const double* column, int32_t from, int32_t to) {
    for (int32_t y = from; y < to; ++y) {
      const int32_t k1 = channel_bin(bins, column[y]);
      const int32_t k2 = channel_bin(bins, column[y + plane]);
      const int32_t k3 = channel_bin(bins, column[y + 2 * plane]);
      if (k1 >= 0 && k2 >= 0 && k3 >= 0) ring[k1 + B * (k2 + B * k3)] += 1;
    }
    if (to > from) pixels += to - from;
  };
  for (int32_t x = x0; x < x0 + across; ++x) {
    const double* column = image + int64_t{x} * rows;
    if (inner_down > 0 && x >= ix0 && x < ix0 + inner_across) {
      add_run(column, y0, std::min(iy0, y1));
      add_run(column, std::max(iy1, y0), y1);
    } else {
      add_run(column, y0, y1);
    }
  }
  const double total = pixels > 0 ? static_cast<double>(pixels) : 1;
  for (int32_t k = 0; k < B * B * B; ++k) ring[k] /= total;
}

}  // namespace

void target_look(const double* image, int32_t rows, int32_t cols, const double* share,
                 int32_t B, const double* edges, const double* centre, const double* shape,
                 const double* points, int32_t P, const double* weights, double surround,
                 double f, double* histogram, double* ring, TargetLook* look) {
  const double a = shape[0], b = shape[1], t = shape[2];

  // The ellipse handed over with the axis nearer x as a.
  const double quarter = kPi / 2;
  const double quarters = std::round(t / quarter);
  const bool odd = !(std::fmod(quarters, 2) == 0);
  const double turned[3] = {odd ? b : a, odd ? a : b, t - quarters * quarter};
  ellipse_colour_histograms(image, rows, cols, centre, turned, 1, edges, B, edges, B, edges, B,
                            histogram, 1);

  double means[3], evidence[3];
  region_means(image, rows, cols, share, B, centre, shape, 1, points, P, weights, 3, means,
               evidence, nullptr, 1);
  for (int k = 0; k < 3; ++k) means[k] /= std::fmax(evidence[k], DBL_MIN);
  look->inside = means[0];
  look->contrast = means[0] - means[1];
  look->fill = std::fmin(
      std::fmax((means[2] - means[1]) / std::fmax(look->contrast, DBL_EPSILON), 0), 1);

  const double c = std::cos(t), s = std::sin(t);
  const double turn[2] = {std::fabs(c), std::fabs(s)};
  look->upright[0] = a * turn[0] + b * turn[1];
  look->upright[1] = a * turn[1] + b * turn[0];
  const double a2 = squared(a), b2 = squared(b), c2 = squared(c), s2 = squared(s);
  const double ellipse[2] = {std::sqrt(a2 * c2 + b2 * s2), std::sqrt(a2 * s2 + b2 * c2)};
  for (int d = 0; d < 2; ++d)
    look->reach[d] = f * (look->fill * look->upright[d] + (1 - look->fill) * ellipse[d]);

  ring_histogram(image, rows, cols, B, edges, centre, look->upright, surround, ring);
}
