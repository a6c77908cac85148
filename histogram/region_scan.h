// The scan of one region, written once and built for each instruction set
// of common/cpu_paths.h: ellipse_colour_histograms.cc builds it for the
// baseline and region_scan_avx2.cc for AVX2, whose vector registers are
// twice as wide. Both run the same operations in the same order and give
// the same bits. Everything here has internal linkage, so each source
// compiles it for the processor features of its own path.
#ifndef COLOURPF_REGION_SCAN_H
#define COLOURPF_REGION_SCAN_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "histogram/region_scan_paths.h"

namespace {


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
// kMaxCentre, the computed q of a box position is within sqrt(q) 2^-26 of
// its exact value (dx and dy carry one rounding each, and a / b is at most
// 2^22), and the computed t0 and hw are within 0.05 positions of theirs; so
// every row outside the chord widened by 1/8 has a computed q >= 1 and adds
// nothing. Rows are dropped, never reordered: results do not change by a
// bit.
constexpr double kChordSlack = 9.5367431640625e-07;  // 2^-20
constexpr double kMinAxis = 0.25, kMaxAxis = 1048576, kMaxCentre = 16777216;

// Rows are handled in runs of at most kRun: first every weight of the run
// (zero outside the ellipse), then every cell, both in vector registers, and
// last the sums in row order.
constexpr int32_t kRun = 64;

// Rows go through the vector registers in whole blocks of kBlock, so that
// no scalar remainder is left; the rows a run's last block has beyond the
// run are computed and then ignored.
constexpr int32_t kBlock = 4;

// Offsets 0 .. kRun - 1 of the rows of a run, as doubles: adding them to the
// run's first row gives each row exactly, and loads them without converting.
constexpr double kRowOffsets[kRun] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
    32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

// Kernel weights of rows y0 .. y0 + count - 1 of the column whose offset
// gives dxs = dx sin(theta) and dxc = dx cos(theta); 0 where q >= 1 or NaN.
// Upright regions (cos theta = 1 and sin theta = 0 exactly) have u = dy and
// v = dx to the bit, up to the sign of a zero, so their q is dy^2 / b^2 plus
// the column's term dx^2 / a^2, formed once: the same value with half the
// divisions.
template <bool upright>
COLOURPF_ALWAYS_INLINE void run_weights(const Region& r, double dxs,
                                        double dxc, double y0, int32_t count,
                                        double* __restrict weight) {
  const double yc = r.yc, c = r.c, s = r.s, a2 = r.a2, b2 = r.b2;
  const double column_term = (dxc * dxc) / a2;
  for (int32_t j = 0; j < count; ++j) {
    const double dy = (y0 + kRowOffsets[j]) - yc;
    double q;
    if (upright) {
      q = (dy * dy) / b2 + column_term;
    } else {
      const double u = dy * c - dxs;
      const double v = dy * s + dxc;
      q = (u * u) / b2 + (v * v) / a2;
    }
    const double w = 1 - q * q;
    weight[j] = q < 1 ? w : 0.0;
  }
}

// A cell k is stored as the double 2^52 + 1 + k, whose low 32 bits hold
// k + 1; a sample without a cell is stored as +0.0, all bits 0. The sums
// then read the cell straight from the bits, without a conversion.
constexpr double kCellBias = 4503599627370497.0;  // 2^52 + 1

inline uint32_t cell_plus_one(const double& stored) {
  uint64_t bits;
  std::memcpy(&bits, &stored, sizeof bits);
  return static_cast<uint32_t>(bits);
}

// Cells of a run with evenly spaced edges, stored as above. z[p] points at
// the run's first pixel of channel p, and count pixels may be read from
// each.
template <bool exact>
COLOURPF_ALWAYS_INLINE void run_cells(const Channels& ch,
                                      const double* const* z, int32_t count,
                                      double* __restrict cell) {
  const EvenBins e1 = ch.even[0], e2 = ch.even[1], e3 = ch.even[2];
  const double* __restrict z1 = z[0];
  const double* __restrict z2 = z[1];
  const double* __restrict z3 = z[2];
  const double Nx = ch.Nx, Nxy = ch.Nxy;
  for (int32_t j = 0; j < count; ++j) {
    const double a = z1[j], b = z2[j], c = z3[j];
    const double index =
        even_bin<exact>(e1, a) + Nx * even_bin<exact>(e2, b) +
        Nxy * even_bin<exact>(e3, c);
    const bool binned = within(e1, a) && within(e2, b) && within(e3, c);
    cell[j] = binned ? index + kCellBias : 0.0;
  }
}

#if defined(__GNUC__)
#define COLOURPF_PREFETCH(address) __builtin_prefetch(address)
#else
#define COLOURPF_PREFETCH(address) ((void)(address))
#endif

// The extent of half-axis axis along a direction of cosine or sine t: 0
// when t is 0, also for an infinite half-axis (the limit of ever longer
// axes), where the plain product would be NaN.
inline double axis_extent(double axis, double t) { return t == 0 ? 0.0 : axis * t; }

// Scans region r and adds its weights into column; returns the weight sum.
COLOURPF_ALWAYS_INLINE double scan_region(const Region& r, const Channels& ch,
                                          int32_t n, int32_t m,
                                          double* column) {
  const double ac = axis_extent(r.a, r.c), bs = axis_extent(r.b, r.s);
  const double as = axis_extent(r.a, r.s), bc = axis_extent(r.b, r.c);
  const double ex = std::sqrt(ac * ac + bs * bs);
  const double ey = std::sqrt(as * as + bc * bc);
  int32_t x_first, x_last, y_first, y_last;
  if (!scan_range(r.xc, ex, m, &x_first, &x_last) ||
      !scan_range(r.yc, ey, n, &y_first, &y_last))
    return 0.0;

  const bool chord = r.a >= kMinAxis && r.a <= kMaxAxis && r.b >= kMinAxis &&
                     r.b <= kMaxAxis && std::fabs(r.xc) <= kMaxCentre &&
                     std::fabs(r.yc) <= kMaxCentre;
  const bool upright = r.c == 1 && r.s == 0;
  const double ex2 = ex * ex;
  const double chord_centre = r.c * r.s * (r.a2 - r.b2) / ex2;
  const double chord_scale = r.a * r.b / ex2;

  double weight[kRun], cell[kRun], tail[3][kRun];
  const ptrdiff_t plane_size = static_cast<ptrdiff_t>(n) * m;
  double sum = 0.0;
  for (int32_t x = x_first; x <= x_last; ++x) {
    const double dx = x - r.xc;
    int32_t y_begin = y_first, y_end = y_last;
    if (chord) {
      const double rad = (1 + kChordSlack) * ex2 - dx * dx;
      if (rad < 0) continue;
      const double mid = r.yc + dx * chord_centre;
      const double half = chord_scale * std::sqrt(rad) + 0.125;
      const double lo = std::ceil(mid - half), hi = std::floor(mid + half);
      if (lo > y_begin) y_begin = static_cast<int32_t>(lo);
      if (hi < y_end) y_end = static_cast<int32_t>(hi);
    }
    const double dxs = dx * r.s, dxc = dx * r.c;
    const ptrdiff_t column_start = static_cast<ptrdiff_t>(x - 1) * n - 1;
    // The next column's rows are fetched while this one is scanned.
    if (x < x_last)
      for (int p = 0; p < 3; ++p)
        for (ptrdiff_t y = y_begin; y <= ptrdiff_t{y_end} + 8; y += 8)
          COLOURPF_PREFETCH(ch.plane[p] + column_start + n + y);
    for (int32_t y0 = y_begin; y0 <= y_end; y0 += kRun) {
      const int32_t count = y_end - y0 + 1 < kRun ? y_end - y0 + 1 : kRun;
      const ptrdiff_t pixel = column_start + y0;
      const int32_t blocks = (count + kBlock - 1) / kBlock * kBlock;
      if (upright)
        run_weights<true>(r, dxs, dxc, y0, blocks, weight);
      else
        run_weights<false>(r, dxs, dxc, y0, blocks, weight);
      if (ch.all_even) {
        const double* z[3];
        for (int p = 0; p < 3; ++p) {
          z[p] = ch.plane[p] + pixel;
          // A last block that would read past the plane reads a copy.
          if (pixel + blocks > plane_size) {
            std::fill(tail[p], tail[p] + kRun, 0.0);
            std::copy(z[p], z[p] + count, tail[p]);
            z[p] = tail[p];
          }
        }
        if (ch.all_exact)
          run_cells<true>(ch, z, blocks, cell);
        else
          run_cells<false>(ch, z, blocks, cell);
        // Adding the zero weight of an outside row leaves the sum, and the
        // cell it may name, as they are.
        for (int32_t j = 0; j < count; ++j) {
          sum += weight[j];
          const uint32_t to = cell_plus_one(cell[j]);
          if (to != 0) column[to - 1] += weight[j];
        }
        continue;
      }
      for (int32_t j = 0; j < count; ++j) {
        if (!(weight[j] > 0)) continue;
        sum += weight[j];
        const int32_t K = channel_bin(ch.bins[0], ch.plane[0][pixel + j]);
        if (K < 0) continue;
        const int32_t M = channel_bin(ch.bins[1], ch.plane[1][pixel + j]);
        if (M < 0) continue;
        const int32_t L = channel_bin(ch.bins[2], ch.plane[2][pixel + j]);
        if (L < 0) continue;
        column[K + ch.Nx * M + ch.Nxy * L] += weight[j];
      }
    }
  }
  return sum;
}

}  // namespace

#endif
