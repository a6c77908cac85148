// One step of a particle filter's motion and weighing: the particles
// moved, the part of the frame they reach reduced to a view, and each
// particle weighed by the contrast of its regions on that view.
#ifndef COLOURPF_SWARM_WEIGHTS_H
#define COLOURPF_SWARM_WEIGHTS_H

#include <cstdint>

// A particle's state is a column of 7 values, x, y, vx, vy, a, b, angle:
// centre (full-frame pixels, from 1), velocity, the half-sides of its
// rectangle (a along the angle) and the angle in radians. N states are
// held column-major, state n at S[7n] ... S[7n + 6].
constexpr int32_t kStateRows = 7;

// The motion's settings. unit is the target's mean half-side, which the
// position and velocity noise are in units of; lost the frames the
// target has been lost for.
struct SwarmMotion {
  double lost, unit, position_noise, velocity_noise, scale_noise, angle_noise;
  bool track_angle;
  double lost_coast;
};

// The N states S moved with the normal draws noise (7 x N, draw k of
// state n at noise[7n + k]) into moved, each value of a state as it is
// but those below. Every operation is one IEEE double
// operation in the order written, exp from the C library; min and max
// keep the first argument when the second is NaN (else min(p, q) = p <= q
// ? p : q, max(p, q) = p >= q ? p : q):
//   step = unit * position_noise
//   spread = min(step * (1 + lost), max(step, unit))
//   x = (x + vx) + spread * noise0,  y = (y + vy) + spread * noise1
// then, when lost > 0:
//   vx = lost_coast * vx,  vy = lost_coast * vy
// else, with velocity = unit * velocity_noise:
//   vx = vx + velocity * noise2,  vy = vy + velocity * noise3
//   a = a * exp(scale_noise * noise4),  b = b * exp(scale_noise * noise5)
//   and with track_angle, angle = angle + angle_noise * noise6.
// moved (7 x N) is written in full; nothing else is written. S and moved
// do not overlap.
void swarm_move(const double* S, int32_t N, const double* noise, const SwarmMotion& motion,
                double* moved);

// The weighing's settings: the regions' Surround (the ring's rectangle is
// Surround times the particle's), the most pixels an ellipse of the
// estimate's half-sides (half_a, half_b) may cover on the view, the share
// of its points on the view each region needs for its particle to be
// weighed, and Lambda of the weights exp(-Lambda (1 - contrast)).
struct SwarmWeighing {
  double surround, max_pixels, evidence_share, lambda, half_a, half_b;
};

// The view: the frame's f x f blocks C0 ... C0 + C - 1 across and
// R0 ... R0 + R - 1 down (from 0), each to be reduced to its mean.
struct SwarmView {
  int32_t f, C0, R0, C, R;
};

// The view that the N states S reach on a frame of rows x cols pixels
// (rows, cols >= 1, N >= 1). For state n, with c = |cos(angle)| and
// s = |sin(angle)| (C library), kept in reach[2n] and reach[2n + 1] for
// swarm_weigh:
//   wide = surround * ((a * c) + (b * s)),  high = surround * ((a * s) + (b * c))
// The bounds are the least of x - wide and of y - high and the greatest
// of x + wide and of y + high over the states, NaNs skipped (NaN only if
// every term is), the first of equal terms kept. Then, min and max as in
// swarm_move:
//   f = ceil(sqrt(((pi * half_a) * half_b) / max_pixels)), 1 unless
//       f >= 1, and the frame's shorter side where it is longer than a side
//   blocks = floor(cols / f) across, floor(rows / f) down
//   first = min(max(ceil(floor(low) / f), 1), blocks)
//   last = max(min(ceil(ceil(high) / f), blocks), first)
// for each axis, so C0 = first - 1 and C = last - first + 1 across (R0
// and R down): at least one block, all of them whole blocks of the frame.
SwarmView swarm_view(const double* S, int32_t N, int32_t rows, int32_t cols,
                     const SwarmWeighing& weighing, double* reach);

// The scratch swarm_weigh needs for N states, in doubles.
int64_t swarm_weigh_scratch(int32_t N);

// The view of swarm_view reduced from the frame (rows x cols x 3,
// column-major, bytes or doubles) into image (R x C x 3, block_means of
// reduction/block_means.h), and the N states' weights w on it. On the
// view's grid each state is
//   x' = (x + (f - 1) / 2) / f - C0,  y' = (y + (f - 1) / 2) / f - R0,
//   a' = a / f,  b' = b / f (angle as it is)
// and its contrast is that of region_means (likelihood/region_means.h)
// with the P points (u, v) and the contrast row (P weights) on the view,
// share of B^3 cells. A state reaches past an edge where
//   x' - wide' < 0.5 or y' - high' < 0.5 or x' + wide' > C + 0.5 or
//   y' + high' > R + 0.5,
//   wide' = ((a' * c) + (b' * s)) * extent, high' = ((a' * s) + (b' * c)) * extent
// with c, s of reach and extent the largest |u| or |v| of the points.
// Such a state's contrast is instead m0 - m1, mk = means_k / max(evidence_k,
// smallest normal double), of region_means with the two rows of parts (2 x
// P) and their evidence; it is weighed only if both evidence sums are >=
// evidence_share. Then
//   logw = -lambda * (1 - contrast), -Infinity for the states not weighed
//          unless no state is;
//   w = exp(logw - top) / total, top the greatest logw (NaNs skipped),
//   total = ((0 + e_0) + e_1) + ... of the exponentials e.
// Each state's region means are computed exactly as region_means does for
// it alone (any grouping of the states gives the same bits), so the
// weights are those of the definition to the bit.
//
// image (R*C*3) and w (N) are written in full. Scratch, its contents on
// entry of no matter: scratch holds swarm_weigh_scratch(N) doubles, order
// N counts, and cells is null or region_means' cells for the R x C
// pixels (needed for speed alone, where region_means_cell_count(R, C, N,
// P, 1) is not 0). Nothing else is written.
// points holds finite values, P >= 1. Large reductions and region calls
// share their work among up to threads threads (common/threads.h), with
// the same results. Allocates nothing but the helper threads it may
// start.
template <typename Pixel>
void swarm_weigh(const Pixel* frame, int32_t rows, int32_t cols, const double* S, int32_t N,
                 const SwarmWeighing& weighing, const SwarmView& view, const double* reach,
                 const double* share, int32_t B, const double* points, int32_t P,
                 const double* contrast, const double* parts, double* image, double* w,
                 double* scratch, int32_t* order, int32_t* cells, int32_t threads = 1);

#endif
