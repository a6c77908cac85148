// Kernel-weighted colour histograms of elliptical image regions.
#ifndef COLOURPF_ELLIPSE_COLOUR_HISTOGRAMS_H
#define COLOURPF_ELLIPSE_COLOUR_HISTOGRAMS_H

#include <cstdint>

// Bin of value z among the nb bins of the edges E[0..nb]: the bisection
// that defines a bin. Returns a bin in 0..nb-1, or -1 when z lies outside
// [E[0], E[nb]] or any of those comparisons involves a NaN. For
// non-decreasing edges the bin is the largest k <= nb-1 with E[k] <= z.
int32_t find_bin(double z, const double* E, int32_t nb);

// Histograms of N elliptical regions of an n x m image with at least three
// planes (column-major; plane p starts p*n*m values in, pixel (row y,
// column x), both from 1, lies (x-1)*n + (y-1) into its plane).
//
// centres is 2 x N (xc, yc per region, from 1); shapes is 3 x N (a, b,
// theta per region: a is the half-axis along (cos theta, sin theta) in
// (x, y), b the half-axis along (-sin theta, cos theta)). E1, E2, E3 hold
// Nx+1, Ny+1 and Nz+1 edges of channels 1 to 3.
//
// H is h x N with h = Nx*Ny*Nz and must hold zeros on entry. Column i
// receives region i's histogram: every image position of the bounding box
// of the rotated ellipse with q = u^2/b^2 + v^2/a^2 < 1 adds w = 1 - q^2 to
// the cell K + Nx*M + Nx*Ny*L of its pixel's bins, positions visited column
// by column (x ascending, then y ascending); each cell of the column is then
// multiplied by 1/S, the reciprocal of the sum S of all inside weights,
// binned or not, formed once (unless S is 0: the column stays as it is).
// A region with a NaN or a non-positive half-axis keeps a zero column. An
// infinite half-axis is the limit of ever longer ones: with a infinite the
// region is the strip |u| < b across the whole image, with weight
// 1 - (u^2/b^2)^2 (b infinite: |v| < a), and with both infinite every
// pixel counts with weight 1, at every angle.
//
// Regions are independent: a large call shares them out among up to
// threads threads (common/threads.h; kConfiguredThreads for the configured
// count, 1 for the calling thread alone), with the same results to the bit.
//
// Requires n*m and h*N to fit a 32-bit signed count. Allocates nothing but
// the helper threads it may start, and writes nothing but H.
void ellipse_colour_histograms(const double* image, int32_t n, int32_t m,
                               const double* centres, const double* shapes,
                               int32_t N, const double* E1, int32_t Nx,
                               const double* E2, int32_t Ny, const double* E3,
                               int32_t Nz, double* H, int32_t threads = 1);

#endif
