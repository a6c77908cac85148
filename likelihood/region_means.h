// Weighted means of a colour-likelihood map at fixed points of rotated
// rectangles, read straight from the image without building the map.
#ifndef COLOURPF_REGION_MEANS_H
#define COLOURPF_REGION_MEANS_H

#include <cstdint>

// The means of N regions, each a rectangle of centre (cx, cy) =
// (centres[2n], centres[2n+1]) and half-sides a, b turned by t =
// (shapes[3n], shapes[3n+1], shapes[3n+2]), sampled at P points (u, v) =
// (points[2p], points[2p+1]) of its own frame, on an image of rows x cols
// x 3 values, column-major (value (r, c, k), from 1, at
// image[(r-1) + rows*(c-1) + rows*cols*k]). share holds B*B*B values,
// cell b1 + B*b2 + B*B*b3 for the bins b1, b2, b3 of channels 0, 1, 2.
//
// For region n (cos and sin from the C library, once per region):
//   ac = a*cos(t), as = a*sin(t), bc = b*cos(t), bs = b*sin(t)
// For point p:
//   x = (cx + 0.5) + ((u*ac) - (v*bs)),  y = (cy + 0.5) + ((u*as) + (v*bc))
//   column = floor(x), row = floor(y)
//   the point has evidence when 1 <= column <= cols and 1 <= row <= rows
//     (tested in double, so NaN, infinite and huge positions are outside)
//     and each of the pixel's three values z has a bin: 0 <= z <= 256
//     (so not NaN nor infinite; -0.0 has one), bin_k = floor(z * (B /
//     256.0)) held to B-1 (256 takes the last bin, as the top edge of the
//     histograms' edges does)
//   value(p, n) = share[cell] for a point with evidence, else 0
//   means[m + M*n] = sum over p = 0 ... P-1 of weights[m + M*p] * value(p, n)
//   evidence[m + M*n] = sum over the p with evidence of weights[m + M*p]
//
// Each sum starts at +0.0 and adds its terms one at a time in the order
// of p, each product rounded before it is added. A region's position
// counts the centre of pixel (r, c) at x = c, y = r.
//
// means (M*N values) is written in full, and so is evidence unless it is
// null (then those sums are not formed); their contents on entry do not
// matter. Nothing else is written but the cells below. rows, cols, N, P,
// M >= 0 (any may be 0); 1 <= B <= 256; rows*cols*3 and M*N fit a 32-bit
// signed count; the blocks of memory do not overlap.
//
// cells is null, or scratch of rows*cols values, their contents on entry
// of no matter, that the call may overwrite: each pixel's cell is then found
// once, -1 for a pixel with a value without a bin, and each point reads its
// pixel's cell there instead of binning the image again. With cells_found,
// cells already holds them, as an earlier call on the same image and B
// left them, and they are read as they are (not written). Either way the
// values, and so the sums, are those above to the bit; only the time
// differs. So it is on a processor with AVX2, where regions are sampled
// four at a time side by side (region_means_paths.h).
//
// A large call shares out its regions (and the cells, by columns, before
// them) among up to threads threads (common/threads.h; kConfiguredThreads
// for the configured count, 1 for the calling thread alone); each
// region's means are computed by one thread in the order above, so the
// results are the same to the bit. Allocates nothing but the helper
// threads it may start.
void region_means(const double* image, int32_t rows, int32_t cols, const double* share,
                  int32_t B, const double* centres, const double* shapes, int32_t N,
                  const double* points, int32_t P, const double* weights, int32_t M,
                  double* means, double* evidence = nullptr, int32_t* cells = nullptr,
                  int32_t threads = 1, bool cells_found = false);

// The cells region_means should be given for these counts: rows*cols when
// the image has pixels, fewer than the call has points (N*P), and M >= 1,
// so that finding each pixel's cell once is the cheaper way; else 0, for
// null cells. It is never more than N*P, so a large image sampled at few
// points needs no scratch. Same conditions on the counts as region_means.
int32_t region_means_cell_count(int32_t rows, int32_t cols, int32_t N, int32_t P, int32_t M);

// The bins per channel B of a share table of length = B^3 values, 1 <= B
// <= 256; 0 for any other length.
int32_t region_means_bins(int32_t length);

#endif
