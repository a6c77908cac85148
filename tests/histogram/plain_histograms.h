// ellipse_colour_histograms written plainly, for tests and benchmarks.
#ifndef COLOURPF_PLAIN_HISTOGRAMS_H
#define COLOURPF_PLAIN_HISTOGRAMS_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "histogram/ellipse_colour_histograms.h"

// The routine written plainly: every position of the box of the rotated
// ellipse that lies in the image, in order, with the bisection for bins.
inline void plain_histograms(const std::vector<double>& image, int n, int m,
                      const std::vector<double>& centres,
                      const std::vector<double>& shapes,
                      const std::vector<double>& E1,
                      const std::vector<double>& E2,
                      const std::vector<double>& E3, std::vector<double>& H) {
  const int N = static_cast<int>(centres.size() / 2);
  const int Nx = static_cast<int>(E1.size()) - 1, Ny = static_cast<int>(E2.size()) - 1,
            Nz = static_cast<int>(E3.size()) - 1;
  const int h = Nx * Ny * Nz;
  H.assign(static_cast<size_t>(h) * N, 0.0);
  for (int i = 0; i < N; ++i) {
    const double xc = centres[2 * i], yc = centres[2 * i + 1];
    const double a = shapes[3 * i], b = shapes[3 * i + 1], t = shapes[3 * i + 2];
    // A negative half-axis leaves the region's column at zero. NaN passes this test, but then the
    // loop bounds below are NaN and no position is visited.
    if (a < 0 || b < 0) continue;
    const double c = std::cos(t), s = std::sin(t);
    // An infinite half-axis along a direction of cosine or sine 0 reaches 0.
    auto extent = [](double axis, double t) { return t == 0 ? 0.0 : axis * t; };
    const double ac = extent(a, c), bs = extent(b, s), as = extent(a, s), bc = extent(b, c);
    const double ex = std::sqrt(ac * ac + bs * bs);
    const double ey = std::sqrt(as * as + bc * bc);
    double S = 0;
    // Positions are 1-based, so the box is clipped to 1..m and 1..n. A centre of 3 with ex = 2
    // visits x = 1 to 5.
    for (double x = std::max(std::trunc(xc - ex), 1.0); x <= xc + ex && x <= m; ++x)
      for (double y = std::max(std::trunc(yc - ey), 1.0); y <= yc + ey && y <= n; ++y) {
        const double dx = x - xc, dy = y - yc;
        const double u = dy * c - dx * s, v = dy * s + dx * c;
        const double q = (u * u) / (b * b) + (v * v) / (a * a);
        // Written as a negation so that a NaN is skipped too, such as the 0 / 0 of a zero
        // half-axis at the centre.
        if (!(q < 1)) continue;
        // q is already a squared distance, so q = 0.25, halfway out, weighs 1 - 0.0625 = 0.9375.
        const double w = 1 - q * q;
        // Added before the bins are looked up, so pixels without a bin still count in the total
        // and a column can sum to less than 1.
        S += w;
        const size_t p = static_cast<size_t>(x - 1) * n + static_cast<size_t>(y - 1);
        const int K = find_bin(image[p], E1.data(), Nx);
        const int M = find_bin(image[p + n * m], E2.data(), Ny);
        const int L = find_bin(image[p + 2 * n * m], E3.data(), Nz);
        if (K >= 0 && M >= 0 && L >= 0) H[i * h + K + Nx * M + Nx * Ny * L] += w;
      }
    // With no position inside the ellipse S stays 0, and a scale of 1 keeps the zeros from
    // becoming NaN.
    const double scale = S == 0 ? 1 : 1 / S;
    for (int k = 0; k < h; ++k) H[i * h + k] *= scale;
  }
}

#endif
