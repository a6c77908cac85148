// The look of a tracker's estimate on its view: the colour histogram of
// its ellipse, its contrast and upright box, and the histogram of the ring
// around that box, in one pass from the host.
#ifndef COLOURPF_TARGET_LOOK_H
#define COLOURPF_TARGET_LOOK_H

#include <cstdint>

// What target_look finds besides the two histograms. reach and upright are
// (x, y) half-extents; contrast, inside and fill as below.
struct TargetLook {
  double reach[2], contrast, inside, fill, upright[2];
};

// The estimate of centre (cx, cy) = centre[0..1] and rectangle shape
// (a, b, t) = shape[0..2] (half-sides and angle, on the grid of the image
// of rows x cols x 3 values, column-major, as region_means takes them),
// looked at with the colour share (B*B*B values) and the B + 1 edges of
// each channel (non-decreasing, as ellipse_colour_histograms takes them).
//
// histogram (B*B*B values, zero on entry) receives the histogram
// ellipse_colour_histograms gives for the ellipse inscribed in the
// rectangle, handed over turned by the whole quarter turns
// q = round(t / (pi/2)) (t - q*(pi/2), a and b swapped for an odd q or a
// q that is no whole number), so that the axis nearer x is the one the
// scan's box runs along.
//
// The three regions of points (P points (u, v) = points[2p], points[2p+1],
// weights 3 x P: rows inside, ring, corners) give region_means' means m_k
// and evidence e_k, each mean over its evidence: m_k / max(e_k, DBL_MIN).
// Then, with c = cos(t), s = sin(t) and x^2 formed by pow(x, 2):
//   inside = m_1, contrast = m_1 - m_2,
//   fill = min(max((m_3 - m_2) / max(contrast, DBL_EPSILON), 0), 1)
//   upright = (a|c| + b|s|, a|s| + b|c|)
//   ellipse = (sqrt(a^2 c^2 + b^2 s^2), sqrt(a^2 s^2 + b^2 c^2))
//   reach = f * (fill * upright + (1 - fill) * ellipse), per component
// where min and max take the number of a pair with NaN (as fmin and fmax).
//
// ring (B*B*B values) receives the histogram of the pixels of the image
// within the box of half-extents surround * upright about the centre and
// outside the box of half-extents upright (a box of half-extents r about
// c spans pixels max(ceil(c - r), 1) to min(floor(c + r), size) along
// each axis), every pixel counting 1, each count divided by the number of
// such pixels (at least 1); pixels without a bin in every channel count in
// that number but in no cell. (For surround >= 1 and upright >= 0 the
// inner box lies within the outer one.)
//
// Requires rows*cols*3 to fit a 32-bit count, 1 <= B <= 256, P >= 0.
// Writes only histogram, ring and look; allocates nothing.
void target_look(const double* image, int32_t rows, int32_t cols, const double* share,
                 int32_t B, const double* edges, const double* centre, const double* shape,
                 const double* points, int32_t P, const double* weights, double surround,
                 double f, double* histogram, double* ring, TargetLook* look);

#endif
