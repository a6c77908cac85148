#include "reduction/block_means.h"

#include <type_traits>

#include "common/threads.h"
#include "reduction/whole_columns.h"

namespace {

// Adds the column sums of one image column's blocks to their totals:
// total[Y] += ((0 + v[fY]) + v[fY + 1]) + ... + v[fY + f-1], each value
// taken as a double. With F the factor fixed at compile time the loop over
// Y runs in vector registers; F = 0 takes the factor f at run time.
template <int F, typename Value>
void add_column(const Value* column, int32_t f, int32_t R, double* total) {
  const int32_t step = F > 0 ? F : f;
  for (int32_t Y = 0; Y < R; ++Y) {
    const Value* block = column + static_cast<int64_t>(step) * Y;
    double sum = 0.0;
    for (int32_t dy = 0; dy < step; ++dy) sum += static_cast<double>(block[dy]);
    total[Y] += sum;
  }
}

// Values a thread should read at least, so that waking it pays (about a
// tenth of a millisecond): a frame of 640 x 480 x 3 bytes goes to up to 7
// threads, a small view stays on the calling thread.
constexpr double kValuesPerThread = 131072;

// Runs of block columns per thread, so that a thread that starts late
// takes fewer of them.
constexpr int32_t kPartsPerThread = 4;

// The definition in block_means.h, for images of doubles or of bytes alike.
template <typename Value>
void reduce(const Value* image, int32_t n, int32_t m, int32_t planes, int32_t f,
            int32_t X0, int32_t Y0, int32_t C, int32_t R, double* means, int32_t threads) {
  void (*add)(const Value*, int32_t, int32_t, double*) =
      f == 2 ? add_column<2, Value> : f == 3 ? add_column<3, Value>
      : f == 4 ? add_column<4, Value> : f == 5 ? add_column<5, Value>
      : f == 6 ? add_column<6, Value> : f == 7 ? add_column<7, Value>
      : f == 8 ? add_column<8, Value> : add_column<0, Value>;
  const double area = static_cast<double>(f) * static_cast<double>(f);
  // The whole-number path for bytes, the widest the processor runs.
  WholeColumn whole = nullptr;
  if (std::is_same<Value, uint8_t>::value && f <= kWholeFactor) {
    whole = whole_column_for(f);
#if COLOURPF_AVX2_PATHS
    if (cpu_runs_avx2()) whole = whole_column_avx2(f);
#endif
  }
  // Column of blocks q is column X = q % C of plane p = q / C; each is
  // reduced by one thread alone, so the threads change no bit.
  const auto reduce_column = [&](int32_t q) {
    const int32_t X = q % C, p = q / C;
    const Value* first = image + static_cast<int64_t>(n) * f * (X0 + X) +
                         static_cast<int64_t>(n) * m * p + static_cast<int64_t>(f) * Y0;
    double* total = means + static_cast<int64_t>(R) * q;
    if (whole != nullptr) {
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(first);
      whole(bytes, n, static_cast<int64_t>(n) * m * planes - (first - image), f, R, area, total);
      return;
    }
    // The totals of one column of blocks grow in place, one image column
    // at a time, so that the image is read in storage order.
    for (int32_t Y = 0; Y < R; ++Y) total[Y] = 0.0;
    for (int32_t dx = 0; dx < f; ++dx) add(first + static_cast<int64_t>(n) * dx, f, R, total);
    for (int32_t Y = 0; Y < R; ++Y) total[Y] /= area;
  };
  if (R == 0 || C == 0) return;
  // With a block in it, the image has f >= 1 rows, so C * planes <= m *
  // planes fits the count as n * m * planes does.
  const int32_t columns = C * planes;
  const int32_t workers =
      threads_for(area * R * columns, kValuesPerThread, columns, threads);
  for_each_run(columns, workers, kPartsPerThread, [&](int32_t first, int32_t last) {
    for (int32_t q = first; q < last; ++q) reduce_column(q);
  });
}

}  // namespace

void block_means(const double* image, int32_t n, int32_t m, int32_t planes,
                 int32_t f, int32_t X0, int32_t Y0, int32_t C, int32_t R,
                 double* means, int32_t threads) {
  reduce(image, n, m, planes, f, X0, Y0, C, R, means, threads);
}

void block_means(const uint8_t* image, int32_t n, int32_t m, int32_t planes,
                 int32_t f, int32_t X0, int32_t Y0, int32_t C, int32_t R,
                 double* means, int32_t threads) {
  reduce(image, n, m, planes, f, X0, Y0, C, R, means, threads);
}
