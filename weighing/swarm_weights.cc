#include "weighing/swarm_weights.h"

#include <cfloat>
#include <cmath>

#include "likelihood/region_means.h"
#include "reduction/block_means.h"

namespace {

enum { X, Y, VX, VY, A, B, ANGLE };

// The two-argument min and max that keep p when q is NaN.
inline double least(double p, double q) { return std::isnan(q) ? p : (p <= q ? p : q); }
inline double greatest(double p, double q) { return std::isnan(q) ? p : (p >= q ? p : q); }

// A running least (or greatest) of terms that skips NaNs: the first
// number, then any term strictly below (above) it.
inline void keep_least(double term, double* low) {
  if (!std::isnan(term) && (std::isnan(*low) || term < *low)) *low = term;
}
inline void keep_greatest(double term, double* high) {
  if (!std::isnan(term) && (std::isnan(*high) || term > *high)) *high = term;
}

// An axis's first and last blocks (from 1) of the bounds low and high.
void axis_blocks(double low, double high, double f, double blocks, double* first, double* last) {
  *first = least(greatest(std::ceil(std::floor(low) / f), 1.0), blocks);
  *last = greatest(least(std::ceil(std::ceil(high) / f), blocks), *first);
}

}  // namespace

void swarm_move(const double* S, int32_t N, const double* noise, const SwarmMotion& m,
                double* moved) {
  const double step = m.unit * m.position_noise;
  const double spread = least(step * (1 + m.lost), greatest(step, m.unit));
  const double velocity = m.unit * m.velocity_noise;
  for (int32_t n = 0; n < N; ++n) {
    double* s = moved + int64_t{kStateRows} * n;
    const double* z = noise + int64_t{kStateRows} * n;
    for (int32_t k = 0; k < kStateRows; ++k) s[k] = S[int64_t{kStateRows} * n + k];
    s[X] = (s[X] + s[VX]) + spread * z[0];
    s[Y] = (s[Y] + s[VY]) + spread * z[1];
    if (m.lost > 0) {
      s[VX] = m.lost_coast * s[VX];
      s[VY] = m.lost_coast * s[VY];
      continue;
    }
    s[VX] = s[VX] + velocity * z[2];
    s[VY] = s[VY] + velocity * z[3];
    s[A] = s[A] * std::exp(m.scale_noise * z[4]);
    s[B] = s[B] * std::exp(m.scale_noise * z[5]);
    if (m.track_angle) s[ANGLE] = s[ANGLE] + m.angle_noise * z[6];
  }
}

SwarmView swarm_view(const double* S, int32_t N, int32_t rows, int32_t cols,
                     const SwarmWeighing& g, double* reach) {
  double low_x = NAN, low_y = NAN, high_x = NAN, high_y = NAN;
  for (int32_t n = 0; n < N; ++n) {
    const double* s = S + int64_t{kStateRows} * n;
    const double c = std::fabs(std::cos(s[ANGLE])), sn = std::fabs(std::sin(s[ANGLE]));
    reach[2 * int64_t{n}] = c;
    reach[2 * int64_t{n} + 1] = sn;
    const double wide = g.surround * ((s[A] * c) + (s[B] * sn)),
                 high = g.surround * ((s[A] * sn) + (s[B] * c));
    keep_least(s[X] - wide, &low_x);
    keep_least(s[Y] - high, &low_y);
    keep_greatest(s[X] + wide, &high_x);
    keep_greatest(s[Y] + high, &high_y);
  }
  double f = std::ceil(std::sqrt(((M_PI * g.half_a) * g.half_b) / g.max_pixels));
  if (!(f >= 1)) f = 1;
  if (f > rows || f > cols) f = rows < cols ? rows : cols;
  double first_x, last_x, first_y, last_y;
  axis_blocks(low_x, high_x, f, std::floor(cols / f), &first_x, &last_x);
  axis_blocks(low_y, high_y, f, std::floor(rows / f), &first_y, &last_y);
  return {static_cast<int32_t>(f), static_cast<int32_t>(first_x) - 1,
          static_cast<int32_t>(first_y) - 1, static_cast<int32_t>(last_x - first_x) + 1,
          static_cast<int32_t>(last_y - first_y) + 1};
}

namespace {

// The scratch of swarm_weigh, in doubles per state: the centres (2) and
// shapes (3) on the view's grid, in the order the states are weighed
// (those within the edges first), their contrasts (1), and the two means
// and the two evidence sums of those past an edge (4).
constexpr int64_t kScratchPerState = 10;

}  // namespace

int64_t swarm_weigh_scratch(int32_t N) { return kScratchPerState * N; }

template <typename Pixel>
void swarm_weigh(const Pixel* frame, int32_t rows, int32_t cols, const double* S, int32_t N,
                 const SwarmWeighing& g, const SwarmView& view, const double* reach,
                 const double* share, int32_t Bins, const double* points, int32_t P,
                 const double* contrast_weights, const double* parts, double* image, double* w,
                 double* scratch, int32_t* order, int32_t* cells, int32_t threads) {
  block_means(frame, rows, cols, 3, view.f, view.C0, view.R0, view.C, view.R, image, threads);

  double extent = 0.0;
  for (int64_t k = 0; k < 2 * int64_t{P}; ++k) extent = greatest(std::fabs(points[k]), extent);

  double* centres = scratch;
  double* shapes = centres + 2 * int64_t{N};
  double* contrast = shapes + 3 * int64_t{N};
  double* means = contrast + N;
  double* evidence = means + 2 * int64_t{N};
  // The states within the edges from the front of the order, those past
  // an edge from its back, each on the view's grid in its place.
  const double f = view.f, half = (f - 1) / 2, right = view.C + 0.5, bottom = view.R + 0.5;
  int32_t inner = 0, outer = N;
  for (int32_t n = 0; n < N; ++n) {
    const double* s = S + int64_t{kStateRows} * n;
    const double c = reach[2 * int64_t{n}], sn = reach[2 * int64_t{n} + 1];
    const double x = (s[X] + half) / f - view.C0, y = (s[Y] + half) / f - view.R0;
    const double a = s[A] / f, b = s[B] / f;
    const double wide = ((a * c) + (b * sn)) * extent, high = ((a * sn) + (b * c)) * extent;
    const bool edge = x - wide < 0.5 || y - high < 0.5 || x + wide > right || y + high > bottom;
    const int32_t place = edge ? --outer : inner++;
    order[place] = n;
    centres[2 * int64_t{place}] = x;
    centres[2 * int64_t{place} + 1] = y;
    shapes[3 * int64_t{place}] = a;
    shapes[3 * int64_t{place} + 1] = b;
    shapes[3 * int64_t{place} + 2] = s[ANGLE];
  }
  const int32_t edges = N - inner;
  auto cells_for = [&](int32_t count, int32_t M) {
    return region_means_cell_count(view.R, view.C, count, P, M) > 0 ? cells : nullptr;
  };
  int32_t* inner_cells = cells_for(inner, 1);
  region_means(image, view.R, view.C, share, Bins, centres, shapes, inner, points, P,
               contrast_weights, 1, contrast, nullptr, inner_cells, threads);
  // The cells the first call found serve the second as they are.
  region_means(image, view.R, view.C, share, Bins, centres + 2 * int64_t{inner},
               shapes + 3 * int64_t{inner}, edges, points, P, parts, 2, means, evidence,
               inner_cells ? inner_cells : cells_for(edges, 2), threads, inner_cells != nullptr);

  // Whether the state at place has enough evidence to be weighed.
  const auto weighed = [&](int32_t place) {
    if (place < inner) return true;
    const double* e = evidence + 2 * int64_t{place - inner};
    return e[0] >= g.evidence_share && e[1] >= g.evidence_share;
  };
  bool any_weighed = false;
  for (int32_t place = 0; place < N; ++place) any_weighed = any_weighed || weighed(place);
  for (int32_t k = 0; k < edges; ++k) {
    const double* m = means + 2 * int64_t{k};
    const double* e = evidence + 2 * int64_t{k};
    contrast[inner + k] = m[0] / greatest(e[0], DBL_MIN) - m[1] / greatest(e[1], DBL_MIN);
  }
  // The weights in the states' order; top and total as the definition
  // takes them, state by state.
  for (int32_t place = 0; place < N; ++place)
    w[order[place]] = any_weighed && !weighed(place) ? -INFINITY : -g.lambda * (1 - contrast[place]);
  double top = NAN;
  for (int32_t n = 0; n < N; ++n) keep_greatest(w[n], &top);
  double total = 0.0;
  for (int32_t n = 0; n < N; ++n) {
    w[n] = std::exp(w[n] - top);
    total += w[n];
  }
  for (int32_t n = 0; n < N; ++n) w[n] = w[n] / total;
}

template void swarm_weigh<uint8_t>(const uint8_t*, int32_t, int32_t, const double*, int32_t,
                                   const SwarmWeighing&, const SwarmView&, const double*,
                                   const double*, int32_t, const double*, int32_t, const double*,
                                   const double*, double*, double*, double*, int32_t*, int32_t*, int32_t);
template void swarm_weigh<double>(const double*, int32_t, int32_t, const double*, int32_t,
                                  const SwarmWeighing&, const SwarmView&, const double*,
                                  const double*, int32_t, const double*, int32_t, const double*,
                                  const double*, double*, double*, double*, int32_t*, int32_t*, int32_t);
