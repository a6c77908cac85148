#include "ellipse_colour_histograms.h"

#include <cmath>
#include <cstddef>

int32_t find_bin(double z, const double* E, int32_t nb) {
  if (!(E[0] <= z && z <= E[nb])) return -1;
  int32_t lo = 0, hi = nb;
  while (lo < hi - 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (z >= E[mid])
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

namespace {

// Bin lookup of one channel. For finite, non-decreasing edges the bin is
// the largest k <= nb-1 with E[k] <= z, which is what the bisection finds;
// it is reached faster from a guess by even spacing, moved by comparisons
// with the neighbouring edges until E[k] <= z < E[k+1]. Other edges (NaN,
// unordered, infinite) keep the bisection itself.
struct ChannelBins {
  const double* edges;
  int32_t count;
  double first, last, per_unit;
  bool guided;
};

ChannelBins channel_bins(const double* E, int32_t nb) {
  ChannelBins bins = {E, nb, E[0], E[nb], 0.0, false};
  bool ordered = true;
  for (int32_t k = 0; k < nb; ++k)
    if (!(E[k] <= E[k + 1])) ordered = false;
  const double span = E[nb] - E[0];
  if (ordered && std::isfinite(span) && span > 0) {
    bins.per_unit = nb / span;
    bins.guided = std::isfinite(bins.per_unit);
  }
  return bins;
}

inline int32_t channel_bin(const ChannelBins& bins, double z) {
  if (!(bins.first <= z && z <= bins.last)) return -1;
  if (!bins.guided) return find_bin(z, bins.edges, bins.count);
  // 0 <= (z - first) * per_unit <= count, up to rounding.
  int32_t k = static_cast<int32_t>((z - bins.first) * bins.per_unit);
  if (k > bins.count - 1) k = bins.count - 1;
  while (k > 0 && z < bins.edges[k]) --k;
  while (k < bins.count - 1 && z >= bins.edges[k + 1]) ++k;
  return k;
}

// Whole positions from trunc(centre - extent) while <= centre + extent,
// limited to 1..size. False when there are none (NaN bounds included).
bool scan_range(double centre, double extent, int32_t size, int32_t* first,
                int32_t* last) {
  double lo = std::trunc(centre - extent);
  double hi = std::floor(centre + extent);
  if (!(lo <= hi)) return false;
  if (lo < 1) lo = 1;
  if (hi > size) hi = size;
  if (lo > hi) return false;
  *first = static_cast<int32_t>(lo);
  *last = static_cast<int32_t>(hi);
  return true;
}

// Row limits of one column from the ellipse's chord, for ellipses where
// they are provably safe. In exact arithmetic the positions of column
// offset dx with q < 1 + kChordSlack lie within t0 +- hw of yc, with
// t0 = dx cs (a^2 - b^2) / ex^2 and hw = (ab / ex^2) sqrt((1 + slack) ex^2
// - dx^2). For half-axes in [kMinAxis, kMaxAxis] and centres within
// kMaxCentre, dx and dy are exact, the computed q is within 2^-26 of the
// exact one, and t0 and hw are within 0.05 positions of theirs; so every
// row outside the widened chord has a computed q >= 1 and adds nothing.
// Rows are dropped, never reordered: results do not change by a bit.
constexpr double kChordSlack = 9.5367431640625e-07;  // 2^-20
constexpr double kMinAxis = 0.25, kMaxAxis = 1048576, kMaxCentre = 16777216;

struct Region {
  double xc, yc, a, b, c, s, a2, b2;
};

// Scans region r and adds its weights into column; returns the weight sum.
double scan_region(const Region& r, const double* plane1, const double* plane2,
                   const double* plane3, int32_t n, int32_t m,
                   const ChannelBins& bins1, const ChannelBins& bins2,
                   const ChannelBins& bins3, int32_t Nx, int32_t Nxy,
                   double* column) {
  const double ac = r.a * r.c, bs = r.b * r.s, as = r.a * r.s, bc = r.b * r.c;
  const double ex = std::sqrt(ac * ac + bs * bs);
  const double ey = std::sqrt(as * as + bc * bc);
  int32_t x_first, x_last, y_first, y_last;
  if (!scan_range(r.xc, ex, m, &x_first, &x_last) ||
      !scan_range(r.yc, ey, n, &y_first, &y_last))
    return 0.0;

  const bool chord = r.a >= kMinAxis && r.a <= kMaxAxis && r.b >= kMinAxis &&
                     r.b <= kMaxAxis && std::fabs(r.xc) <= kMaxCentre &&
                     std::fabs(r.yc) <= kMaxCentre;
  const double ex2 = ex * ex;
  const double chord_centre = r.c * r.s * (r.a2 - r.b2) / ex2;
  const double chord_scale = r.a * r.b / ex2;

  double sum = 0.0;
  for (int32_t x = x_first; x <= x_last; ++x) {
    const double dx = x - r.xc;
    int32_t y_begin = y_first, y_end = y_last;
    if (chord) {
      const double rad = (1 + kChordSlack) * ex2 - dx * dx;
      if (rad < 0) continue;
      const double mid = r.yc + dx * chord_centre;
      const double half = chord_scale * std::sqrt(rad) + 1;
      const double lo = std::ceil(mid - half), hi = std::floor(mid + half);
      if (lo > y_begin) y_begin = static_cast<int32_t>(lo);
      if (hi < y_end) y_end = static_cast<int32_t>(hi);
    }
    const double dxs = dx * r.s, dxc = dx * r.c;
    const ptrdiff_t column_start = static_cast<ptrdiff_t>(x - 1) * n - 1;
    for (int32_t y = y_begin; y <= y_end; ++y) {
      const double dy = y - r.yc;
      const double u = dy * r.c - dxs;
      const double v = dy * r.s + dxc;
      const double q = (u * u) / r.b2 + (v * v) / r.a2;
      if (!(q < 1)) continue;
      const double w = 1 - q * q;
      sum += w;
      const ptrdiff_t pixel = column_start + y;
      const int32_t K = channel_bin(bins1, plane1[pixel]);
      if (K < 0) continue;
      const int32_t M = channel_bin(bins2, plane2[pixel]);
      if (M < 0) continue;
      const int32_t L = channel_bin(bins3, plane3[pixel]);
      if (L < 0) continue;
      column[K + Nx * M + Nxy * L] += w;
    }
  }
  return sum;
}

}  // namespace

void ellipse_colour_histograms(const double* image, int32_t n, int32_t m,
                               const double* centres, const double* shapes,
                               int32_t N, const double* E1, int32_t Nx,
                               const double* E2, int32_t Ny, const double* E3,
                               int32_t Nz, double* H) {
  if (N <= 0) return;
  const ptrdiff_t plane = static_cast<ptrdiff_t>(n) * m;
  const double* plane1 = image;
  const double* plane2 = image + plane;
  const double* plane3 = image + 2 * plane;
  const ChannelBins bins1 = channel_bins(E1, Nx);
  const ChannelBins bins2 = channel_bins(E2, Ny);
  const ChannelBins bins3 = channel_bins(E3, Nz);
  const int32_t Nxy = Nx * Ny;
  const int32_t h = Nxy * Nz;

  for (int32_t i = 0; i < N; ++i) {
    Region r;
    r.xc = centres[2 * i];
    r.yc = centres[2 * i + 1];
    r.a = shapes[3 * i];
    r.b = shapes[3 * i + 1];
    const double theta = shapes[3 * i + 2];
    // Non-positive or NaN half-axes, or a NaN centre or angle, leave
    // nothing inside.
    if (!(r.a > 0 && r.b > 0) || std::isnan(r.xc) || std::isnan(r.yc) ||
        std::isnan(theta))
      continue;
    r.c = std::cos(theta);
    r.s = std::sin(theta);
    if (std::isnan(r.c) || std::isnan(r.s)) continue;
    r.a2 = r.a * r.a;
    r.b2 = r.b * r.b;

    double* column = H + static_cast<ptrdiff_t>(i) * h;
    const double sum = scan_region(r, plane1, plane2, plane3, n, m, bins1,
                                   bins2, bins3, Nx, Nxy, column);
    const double scale = sum == 0 ? 1.0 : 1 / sum;
    for (int32_t k = 0; k < h; ++k) column[k] *= scale;
  }
}
