// Area-averaged reduction of an image by a whole factor.
#ifndef COLOURPF_BLOCK_MEANS_H
#define COLOURPF_BLOCK_MEANS_H

#include <cstdint>

// The planes of an n x m x planes image, column-major (value (y, x, p),
// from 0, at image[y + n*x + n*m*p]), each reduced f times: with R = n / f
// and C = m / f (whole parts), the mean of the f x f block of rows
// f*Y ... f*Y + f-1 and columns f*X ... f*X + f-1 goes to
//
//   means[Y + R*X + R*C*p] = total / (f*f)
//   total  = sum over dx = 0 ... f-1 of column(dx)
//   column(dx) = sum over dy = 0 ... f-1 of image(f*Y + dy, f*X + dx, p)
//
// Every sum starts at +0.0 and adds its terms one at a time in the order
// shown; f*f is formed exactly in double. Rows and columns past the last
// whole block are not read. Infinities and NaNs pass through.
//
// means (R*C*planes values) is written in full; its contents on entry do
// not matter. image is never written. f >= 1, n*m*planes fits a 32-bit
// signed count and the blocks must not overlap. Allocates nothing.
void block_means(const double* image, int32_t n, int32_t m, int32_t planes,
                 int32_t f, double* means);

#endif
