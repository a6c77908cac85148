#include "likelihood/region_means.h"

#include <algorithm>
#include <cmath>

#include "common/threads.h"
#include "likelihood/region_means_paths.h"

namespace {

// Points a thread should have at least, so that waking it pays (some
// milliseconds of work): calls of fewer than a million points, the
// tracker's among them, stay on the calling thread.
constexpr double kPointsPerThread = 5e5;

// Pixels a thread should have at least when the cells are filled: a
// pixel's cell costs about half what a point does, so this too is a
// millisecond or more.
constexpr double kPixelsPerThread = 5e5;

// Runs of regions (or of columns, for the cells) per thread, so that a
// thread that starts late takes fewer of them.
constexpr int32_t kPartsPerThread = 4;

// True for a value that has a bin: 0 <= value <= 256 (so not NaN).
inline bool has_bin(double value) { return (value >= 0.0) & (value <= 256.0); }

// The bin of a value that has one, floor(value * B / 256) held to B-1 (256
// alone needs the hold). The product is not negative (-0 at most), so the
// conversion's truncation gives its floor: no call of floor (a library
// call on the baseline processor).
inline int32_t bin(const Sampling& s, double value) {
  return static_cast<int32_t>(std::min(value * s.scale, s.last_bin));
}

// The cell of the pixel with the given index, or -1 if one of its three
// values has no bin.
inline int32_t cell_of(const Sampling& s, int64_t pixel) {
  const double v1 = s.image[pixel], v2 = s.image[pixel + s.plane],
               v3 = s.image[pixel + 2 * s.plane];
  if (!(has_bin(v1) & has_bin(v2) & has_bin(v3))) return -1;
  return bin(s, v1) + s.B * (bin(s, v2) + s.B * bin(s, v3));
}

// The cells of columns first .. last - 1.
void fill_cells(const Sampling& s, int32_t first, int32_t last, int32_t* cells) {
  const int64_t end = s.rows * int64_t{last};
  for (int64_t pixel = s.rows * int64_t{first}; pixel < end; ++pixel)
    cells[pixel] = cell_of(s, pixel);
}

// Points placed at a time: their pixels go on the stack before their
// values are looked up, so that placing them runs in vector registers.
constexpr int32_t kChunk = 256;

// The pixels (index row-1 + rows*(column-1)) of points first ..
// first + count - 1, -1 for a point outside the image. Each position is
// held to 1 .. cols or 1 .. rows (NaN to 1) before it is converted, so
// that no conversion overflows; inside, that changes nothing. No branch,
// so that the loop runs in vector registers.
void place_points(const Sampling& s, const Placing& r, int32_t first, int32_t count,
                  int32_t* pixels) {
  // Locals, which the stores to pixels cannot change.
  const double* point = s.points + 2 * static_cast<int64_t>(first);
  const Placing p = r;
  const double column_end = s.column_end, row_end = s.row_end, cols = column_end - 1.0,
               rows = row_end - 1.0;
  const int32_t stride = s.rows;
  for (int32_t i = 0; i < count; ++i) {
    const double u = point[2 * i], v = point[2 * i + 1];
    const double x = p.x0 + ((u * p.ac) - (v * p.bs)), y = p.y0 + ((u * p.as) + (v * p.bc));
    const bool inside = (x >= 1.0) & (x < column_end) & (y >= 1.0) & (y < row_end);
    const int32_t column = static_cast<int32_t>(std::min(std::max(1.0, x), cols)),
                  row = static_cast<int32_t>(std::min(std::max(1.0, y), rows));
    pixels[i] = inside ? (row - 1) + stride * (column - 1) : -1;
  }
}

// The cell of a point's pixel, -1 for a point without evidence (off the
// image, or on a value without a bin); binned from the image, or read from
// the cells when the call has them.
template <bool kCells>
inline int32_t point_cell(const Sampling& s, int32_t pixel) {
  if (pixel < 0) return -1;
  return kCells ? s.cells[pixel] : cell_of(s, pixel);
}

// The M means of region n, and with kEvidence its M sums of the weights
// of the points with evidence.
template <bool kCells, bool kEvidence>
void region_mean(const Sampling& s, const double* centres, const double* shapes, int32_t n,
                 double* means, double* evidence) {
  const Placing r = region_placing(centres, shapes, n);
  double* mean = means + static_cast<int64_t>(s.M) * n;
  double* seen = kEvidence ? evidence + static_cast<int64_t>(s.M) * n : nullptr;
  int32_t pixels[kChunk];
  if (s.M == 1) {
    double sum = 0.0, seen_sum = 0.0;
    for (int32_t first = 0; first < s.P; first += kChunk) {
      const int32_t count = std::min(kChunk, s.P - first);
      place_points(s, r, first, count, pixels);
      const double* w = s.weights + first;
      for (int32_t i = 0; i < count; ++i) {
        const int32_t cell = point_cell<kCells>(s, pixels[i]);
        sum += w[i] * (cell < 0 ? 0.0 : s.share[cell]);
        if (kEvidence && cell >= 0) seen_sum += w[i];
      }
    }
    *mean = sum;
    if (kEvidence) *seen = seen_sum;
    return;
  }
  for (int32_t m = 0; m < s.M; ++m) mean[m] = 0.0;
  if (kEvidence)
    for (int32_t m = 0; m < s.M; ++m) seen[m] = 0.0;
  for (int32_t first = 0; first < s.P; first += kChunk) {
    const int32_t count = std::min(kChunk, s.P - first);
    place_points(s, r, first, count, pixels);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t cell = point_cell<kCells>(s, pixels[i]);
      const double value = cell < 0 ? 0.0 : s.share[cell];
      const double* w = s.weights + static_cast<int64_t>(s.M) * (first + i);
      for (int32_t m = 0; m < s.M; ++m) mean[m] += w[m] * value;
      if (kEvidence && cell >= 0)
        for (int32_t m = 0; m < s.M; ++m) seen[m] += w[m];
    }
  }
}

// The regions first .. last - 1.
template <bool kCells, bool kEvidence>
void region_run(const Sampling& s, const double* centres, const double* shapes, int32_t first,
                int32_t last, double* means, double* evidence) {
  for (int32_t n = first; n < last; ++n)
    region_mean<kCells, kEvidence>(s, centres, shapes, n, means, evidence);
}

void region_run_baseline(const Sampling& s, const double* centres, const double* shapes,
                         int32_t first, int32_t last, double* means, double* evidence) {
  if (s.cells && evidence)
    region_run<true, true>(s, centres, shapes, first, last, means, evidence);
  else if (s.cells)
    region_run<true, false>(s, centres, shapes, first, last, means, evidence);
  else if (evidence)
    region_run<false, true>(s, centres, shapes, first, last, means, evidence);
  else
    region_run<false, false>(s, centres, shapes, first, last, means, evidence);
}

typedef void FillPath(const Sampling&, int32_t, int32_t, int32_t*);

// The widest path of the cells this processor runs.
FillPath* fill_path() {
#if COLOURPF_AVX2_PATHS
  if (cpu_runs_avx2()) return fill_cells_avx2;
#endif
  return fill_cells;
}

// Whether the AVX2 path takes the regions of this call, four at a time.
bool four_at_a_time(const Sampling& s) {
#if COLOURPF_AVX2_PATHS
  return s.M <= kMostAvx2Rows && s.plane > 0 && cpu_runs_avx2();
#else
  (void)s;
  return false;
#endif
}

// The regions first .. last - 1, four at a time when four_at_a_time: a
// last one to three regions (fewer than a group, whose lanes would be
// partly idle) take the baseline path.
void region_run_widest(const Sampling& s, bool four, const double* centres,
                       const double* shapes, int32_t first, int32_t last, double* means,
                       double* evidence) {
  const int32_t groups_end = four ? first + (last - first) / 4 * 4 : first;
#if COLOURPF_AVX2_PATHS
  if (groups_end > first) region_run_avx2(s, centres, shapes, first, groups_end, means, evidence);
#endif
  region_run_baseline(s, centres, shapes, groups_end, last, means, evidence);
}

}  // namespace

Placing region_placing(const double* centres, const double* shapes, int32_t n) {
  const double* shape = shapes + 3 * static_cast<int64_t>(n);
  const double c = std::cos(shape[2]), sn = std::sin(shape[2]);
  return {centres[2 * static_cast<int64_t>(n)] + 0.5, centres[2 * static_cast<int64_t>(n) + 1] + 0.5,
          shape[0] * c, shape[0] * sn, shape[1] * c, shape[1] * sn};
}

int32_t region_means_bins(int32_t length) {
  constexpr int32_t kMostBins = 256;
  const int32_t B = static_cast<int32_t>(std::lround(std::cbrt(static_cast<double>(length))));
  if (B < 1 || B > kMostBins || int64_t{B} * B * B != length) return 0;
  return B;
}

int32_t region_means_cell_count(int32_t rows, int32_t cols, int32_t N, int32_t P, int32_t M) {
  const int64_t pixels = int64_t{rows} * cols;
  return M > 0 && pixels > 0 && pixels < int64_t{N} * P ? static_cast<int32_t>(pixels) : 0;
}

void region_means(const double* image, int32_t rows, int32_t cols, const double* share,
                  int32_t B, const double* centres, const double* shapes, int32_t N,
                  const double* points, int32_t P, const double* weights, int32_t M,
                  double* means, double* evidence, int32_t* cells, int32_t threads,
                  bool cells_found) {
  if (M == 0) return;
  const Sampling s = {image,  cells, rows,      rows + 1.0, cols + 1.0, int64_t{rows} * cols,
                      share,  B,     B / 256.0, B - 1.0,    points,     P,
                      weights, M};
  if (cells && !cells_found) {
    FillPath* fill = fill_path();
    const int32_t fillers = threads_for(static_cast<double>(rows) * cols, kPixelsPerThread,
                                        cols, threads);
    for_each_run(cols, fillers, kPartsPerThread,
                 [&](int32_t first, int32_t last) { fill(s, first, last, cells); });
  }
  const bool four = four_at_a_time(s);
  const int32_t workers = threads_for(static_cast<double>(N) * P, kPointsPerThread, N, threads);
  for_each_run(N, workers, kPartsPerThread, [&](int32_t first, int32_t last) {
    region_run_widest(s, four, centres, shapes, first, last, means, evidence);
  });
}
