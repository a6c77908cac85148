#include "likelihood/region_means.h"

#include <algorithm>
#include <cmath>

#include "common/threads.h"

namespace {

// Points a thread should have at least, so that waking it pays (some
// milliseconds of work): calls of fewer than a million points, the
// tracker's among them, stay on the calling thread.
constexpr double kPointsPerThread = 5e5;

// Runs of regions per thread, so that a thread that starts late takes
// fewer of them.
constexpr int32_t kPartsPerThread = 4;

// What every point of a call shares.
struct Sampling {
  const double* image;
  int32_t rows, cols;
  double row_end, column_end;  // rows + 1 and cols + 1: the first rows and
                               // columns past the image
  int64_t plane;               // rows * cols
  const double* share;
  int32_t B;
  double scale;     // B / 256.0, exact
  double last_bin;  // B - 1
  const double* points;
  int32_t P;
  const double* weights;
  int32_t M;
};

// The bin of one pixel value, floor(value * B / 256) held to 0 .. B-1, for
// a value that is not NaN. The product held to 0 .. B-1 first has the same
// floor, which the conversion's truncation then gives: no call of floor
// (a library call on the baseline processor) and no branch.
inline int32_t bin(const Sampling& s, double value) {
  const double q = value * s.scale;
  return static_cast<int32_t>(std::min(std::max(q, 0.0), s.last_bin));
}

// The share of the pixel at x, y (1-based, the half already added), or 0
// outside the image or for a pixel with a NaN value.
inline double value_at(const Sampling& s, double x, double y) {
  if (!(x >= 1.0 && x < s.column_end && y >= 1.0 && y < s.row_end)) return 0.0;
  const int64_t pixel = (static_cast<int64_t>(y) - 1) + s.rows * (static_cast<int64_t>(x) - 1);
  const double v1 = s.image[pixel], v2 = s.image[pixel + s.plane],
               v3 = s.image[pixel + 2 * s.plane];
  if (std::isnan(v1) || std::isnan(v2) || std::isnan(v3)) return 0.0;
  return s.share[bin(s, v1) + s.B * (bin(s, v2) + s.B * bin(s, v3))];
}

// The M means of region n.
void region_mean(const Sampling& s, const double* centres, const double* shapes, int32_t n,
                 double* means) {
  const double* shape = shapes + 3 * static_cast<int64_t>(n);
  const double c = std::cos(shape[2]), sn = std::sin(shape[2]);
  const double ac = shape[0] * c, as = shape[0] * sn, bc = shape[1] * c, bs = shape[1] * sn;
  const double x0 = centres[2 * static_cast<int64_t>(n)] + 0.5,
               y0 = centres[2 * static_cast<int64_t>(n) + 1] + 0.5;
  double* mean = means + static_cast<int64_t>(s.M) * n;
  if (s.M == 1) {
    double sum = 0.0;
    for (int32_t p = 0; p < s.P; ++p) {
      const double u = s.points[2 * p], v = s.points[2 * p + 1];
      sum += s.weights[p] * value_at(s, x0 + ((u * ac) - (v * bs)), y0 + ((u * as) + (v * bc)));
    }
    *mean = sum;
    return;
  }
  for (int32_t m = 0; m < s.M; ++m) mean[m] = 0.0;
  for (int32_t p = 0; p < s.P; ++p) {
    const double u = s.points[2 * p], v = s.points[2 * p + 1];
    const double value =
        value_at(s, x0 + ((u * ac) - (v * bs)), y0 + ((u * as) + (v * bc)));
    const double* w = s.weights + static_cast<int64_t>(s.M) * p;
    for (int32_t m = 0; m < s.M; ++m) mean[m] += w[m] * value;
  }
}

}  // namespace

void region_means(const double* image, int32_t rows, int32_t cols, const double* share,
                  int32_t B, const double* centres, const double* shapes, int32_t N,
                  const double* points, int32_t P, const double* weights, int32_t M,
                  double* means, int32_t threads) {
  if (M == 0) return;
  const Sampling s = {image, rows, cols, rows + 1.0, cols + 1.0, int64_t{rows} * cols, share, B,
                      B / 256.0, B - 1.0, points, P, weights, M};
  const int32_t workers = threads_for(static_cast<double>(N) * P, kPointsPerThread, N, threads);
  if (workers <= 1) {
    for (int32_t n = 0; n < N; ++n) region_mean(s, centres, shapes, n, means);
    return;
  }
  // Runs of equally many regions, claimed by the threads in turn.
  int32_t parts = workers * kPartsPerThread;
  if (parts > N) parts = N;
  for_each_item(parts, workers, [&](int32_t part) {
    const int32_t first = static_cast<int32_t>(int64_t{N} * part / parts),
                  last = static_cast<int32_t>(int64_t{N} * (part + 1) / parts);
    for (int32_t n = first; n < last; ++n) region_mean(s, centres, shapes, n, means);
  });
}
