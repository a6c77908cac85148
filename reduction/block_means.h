// Area-averaged reduction of an image by a whole factor.
#ifndef COLOURPF_BLOCK_MEANS_H
#define COLOURPF_BLOCK_MEANS_H

#include <cstdint>

// The f x f blocks of rows f*(Y0+Y) ... f*(Y0+Y) + f-1 and columns
// f*(X0+X) ... f*(X0+X) + f-1, for Y = 0 ... R-1 and X = 0 ... C-1, of each
// plane of an n x m x planes image of doubles or of bytes, column-major
// (value (y, x, p), from 0, at image[y + n*x + n*m*p]), reduced to their
// means:
//
//   means[Y + R*X + R*C*p] = total / (f*f)
//   total  = sum over dx = 0 ... f-1 of column(dx)
//   column(dx) = sum over dy = 0 ... f-1 of image(f*(Y0+Y) + dy, f*(X0+X) + dx, p)
//
// Every value is taken as a double (a byte exactly, 0 ... 255); every sum
// starts at +0.0 and adds its terms one at a time in the order shown; f*f
// is formed exactly in double. No other value of the image is read.
// Infinities and NaNs pass through. An image of bytes thus gives bit for
// bit the means of the same image held as doubles. (Its sums are whole
// numbers, exact in any order, so bytes are added as integers, a value's
// columns side by side in vector registers, and give the same bits.)
//
// means (R*C*planes values) is written in full; its contents on entry do
// not matter. image is never written. f >= 1; X0, Y0, C, R >= 0 with the
// blocks inside the image (f*(X0+C) <= m, f*(Y0+R) <= n); n*m*planes fits
// a 32-bit signed count; the blocks of memory do not overlap.
//
// A large call shares out its columns of blocks among up to threads
// threads (common/threads.h; kConfiguredThreads for the configured count,
// 1 for the calling thread alone); each column is reduced by one thread in
// the order above, so the results are the same to the bit. Allocates
// nothing but the helper threads it may start.
void block_means(const double* image, int32_t n, int32_t m, int32_t planes,
                 int32_t f, int32_t X0, int32_t Y0, int32_t C, int32_t R,
                 double* means, int32_t threads = 1);
void block_means(const uint8_t* image, int32_t n, int32_t m, int32_t planes,
                 int32_t f, int32_t X0, int32_t Y0, int32_t C, int32_t R,
                 double* means, int32_t threads = 1);

#endif
