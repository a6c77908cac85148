#include "reduction/block_means.h"

void block_means(const double* image, int32_t n, int32_t m, int32_t planes,
                 int32_t f, int32_t X0, int32_t Y0, int32_t C, int32_t R,
                 double* means) {
  const double area = static_cast<double>(f) * static_cast<double>(f);
  for (int32_t p = 0; p < planes; ++p) {
    for (int32_t X = 0; X < C; ++X) {
      // The totals of one column of blocks grow in place, one image column
      // at a time, so that the image is read in storage order.
      double* total = means + R * X + static_cast<int64_t>(R) * C * p;
      for (int32_t Y = 0; Y < R; ++Y) total[Y] = 0.0;
      for (int32_t dx = 0; dx < f; ++dx) {
        const double* column = image + static_cast<int64_t>(n) * (f * (X0 + X) + dx) +
                               static_cast<int64_t>(n) * m * p + f * Y0;
        for (int32_t Y = 0; Y < R; ++Y) {
          const double* block = column + f * Y;
          double sum = 0.0;
          for (int32_t dy = 0; dy < f; ++dy) sum += block[dy];
          total[Y] += sum;
        }
      }
      for (int32_t Y = 0; Y < R; ++Y) total[Y] /= area;
    }
  }
}
