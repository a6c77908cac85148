#include "reduction/block_means.h"

#include <type_traits>

#include "common/threads.h"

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

// Byte images with a factor up to this take the whole-number path: every
// sum of bytes is then below 2^32 (255 * 1024^2 < 2^28); up to
// kNarrowFactor the sums across f columns fit 16 bits (255 * 257 < 2^16),
// twice as many a vector register.
constexpr int32_t kWholeFactor = 1024;
constexpr int32_t kNarrowFactor = 257;

// Rows of the whole-number path's scratch, on the stack: the runs of
// blocks it reduces at a time hold at most this many image rows.
constexpr int32_t kWholeRows = 4096;

// A column of blocks of a byte image: the f column sums of each block
// and their total are whole numbers below 2^53 whatever their order, so
// each double sum of the definition is exact and equals the sum in
// integers. Here the f image columns are first added row by row (in
// vector registers, as Across), then each block's f rows of those sums;
// the total, converted to double and divided by f*f, is the definition's
// mean bit for bit. column points at the block column's first image
// column at its first block's top row; n is the image's rows. F > 0 fixes
// the factor at compile time, F = 0 takes f at run time.
template <int F, typename Across>
void whole_column(const uint8_t* column, int64_t n, int32_t f_run, int32_t R, double area_run,
                  double* means) {
  const int32_t f = F > 0 ? F : f_run;
  // A fixed factor's area is a constant: the division by it is the same
  // rounding, which the compiler takes from a multiplication where the
  // area is a power of 2 (exact) and leaves out for f = 1.
  const double area = F > 0 ? static_cast<double>(F) * F : area_run;
  Across across[kWholeRows];
  const int32_t run = kWholeRows / f;
  for (int32_t Y0 = 0; Y0 < R; Y0 += run) {
    const int32_t blocks = R - Y0 < run ? R - Y0 : run, height = blocks * f;
    const uint8_t* top = column + static_cast<int64_t>(f) * Y0;
    for (int32_t y = 0; y < height; ++y) across[y] = top[y];
    for (int32_t dx = 1; dx < f; ++dx) {
      const uint8_t* next = top + n * dx;
      for (int32_t y = 0; y < height; ++y) across[y] = static_cast<Across>(across[y] + next[y]);
    }
    for (int32_t Y = 0; Y < blocks; ++Y) {
      uint32_t total = 0;
      for (int32_t dy = 0; dy < f; ++dy) total += across[f * Y + dy];
      means[Y0 + Y] = static_cast<double>(total) / area;
    }
  }
}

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
  void (*whole)(const uint8_t*, int64_t, int32_t, int32_t, double, double*) =
      !std::is_same<Value, uint8_t>::value || f > kWholeFactor ? nullptr
      : f > kNarrowFactor ? whole_column<0, uint32_t>
      : f == 1 ? whole_column<1, uint16_t> : f == 2 ? whole_column<2, uint16_t> : f == 3 ? whole_column<3, uint16_t>
      : f == 4 ? whole_column<4, uint16_t> : f == 5 ? whole_column<5, uint16_t>
      : f == 6 ? whole_column<6, uint16_t> : f == 7 ? whole_column<7, uint16_t>
      : f == 8 ? whole_column<8, uint16_t> : whole_column<0, uint16_t>;
  // Column of blocks q is column X = q % C of plane p = q / C; each is
  // reduced by one thread alone, so the threads change no bit.
  const auto reduce_column = [&](int32_t q) {
    const int32_t X = q % C, p = q / C;
    const Value* first = image + static_cast<int64_t>(n) * f * (X0 + X) +
                         static_cast<int64_t>(n) * m * p + static_cast<int64_t>(f) * Y0;
    double* total = means + static_cast<int64_t>(R) * q;
    if (whole != nullptr) {
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(first);
      whole(bytes, n, f, R, area, total);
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
