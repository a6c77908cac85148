#include "ellipse_colour_histograms.h"

#include <cmath>
#include <cstddef>

#include "common/threads.h"
#include "histogram/region_scan.h"

double scan_region_baseline(const Region& r, const Channels& ch, int32_t n, int32_t m,
                            double* column) {
  return scan_region(r, ch, n, m, column);
}

namespace {

typedef double ScanPath(const Region&, const Channels&, int32_t, int32_t, double*);

// The widest path of the scan this processor runs.
ScanPath* scan_path() {
#if COLOURPF_AVX2_PATHS
  if (cpu_runs_avx2()) return scan_region_avx2;
#endif
  return scan_region_baseline;
}

// Region i's histogram into its column of H.
void region_histogram(const Channels& ch, ScanPath* scan, const double* centres,
                      const double* shapes, int32_t i, int32_t n, int32_t m, int32_t h,
                      double* H) {
  Region r;
  r.xc = centres[2 * i];
  r.yc = centres[2 * i + 1];
  r.a = shapes[3 * i];
  r.b = shapes[3 * i + 1];
  const double theta = shapes[3 * i + 2];
  // Non-positive or NaN half-axes, or a NaN centre or angle, leave nothing
  // inside.
  if (!(r.a > 0 && r.b > 0) || std::isnan(r.xc) || std::isnan(r.yc) || std::isnan(theta))
    return;
  r.c = std::cos(theta);
  r.s = std::sin(theta);
  if (std::isnan(r.c) || std::isnan(r.s)) return;
  r.a2 = r.a * r.a;
  r.b2 = r.b * r.b;

  double* column = H + static_cast<ptrdiff_t>(i) * h;
  const double sum = scan(r, ch, n, m, column);
  const double scale = sum == 0 ? 1.0 : 1 / sum;
  for (int32_t k = 0; k < h; ++k) column[k] *= scale;
}

// The work of a region in box positions, roughly: the ellipse's area and
// columns, at most the image's, plus its column's normalisation and a fixed
// cost. A NaN or non-positive half-axis leaves nothing to scan.
double region_work(const double* shapes, int32_t i, int32_t n, int32_t m, int32_t h) {
  const double a = shapes[3 * i], b = shapes[3 * i + 1];
  double scan = 0;
  if (a > 0 && b > 0) {
    const double area = 3.14159 * a * b, columns = 2 * (a > b ? a : b);
    scan = (area < double(n) * m ? area : double(n) * m) + (columns < m ? columns : m);
  }
  return 16 + 0.125 * h + scan;
}

// Box positions a helper thread should get at least, so that waking it
// pays: some 50 to 150 microseconds of scanning.
constexpr double kPositionsPerThread = 32768;

// Parts of the regions per thread: enough that a thread held up by other
// work leaves its share to the others.
constexpr int32_t kPartsPerThread = 4;
constexpr int32_t kMaxParts = 1024;

}  // namespace

void ellipse_colour_histograms(const double* image, int32_t n, int32_t m,
                               const double* centres, const double* shapes,
                               int32_t N, const double* E1, int32_t Nx,
                               const double* E2, int32_t Ny, const double* E3,
                               int32_t Nz, double* H, int32_t threads) {
  if (N <= 0) return;
  const ptrdiff_t plane = static_cast<ptrdiff_t>(n) * m;
  Channels ch;
  const double* edges[3] = {E1, E2, E3};
  const int32_t bins[3] = {Nx, Ny, Nz};
  ch.all_even = ch.all_exact = true;
  for (int p = 0; p < 3; ++p) {
    ch.plane[p] = image + p * plane;
    ch.bins[p] = channel_bins(edges[p], bins[p]);
    ch.all_even = even_bins(edges[p], bins[p], &ch.even[p]) && ch.all_even;
    ch.all_exact = ch.all_even && ch.even[p].exact && ch.all_exact;
  }
  ScanPath* const scan = scan_path();
  ch.Nx = Nx;
  ch.Nxy = Nx * Ny;
  const int32_t h = ch.Nxy * Nz;

  double work = 0;
  if (threads != 1 && N > 1)
    for (int32_t i = 0; i < N; ++i) work += region_work(shapes, i, n, m, h);
  const int32_t workers = threads_for(work, kPositionsPerThread, N, threads);
  if (workers <= 1) {
    for (int32_t i = 0; i < N; ++i) region_histogram(ch, scan, centres, shapes, i, n, m, h, H);
    return;
  }

  // Regions in runs of about equal work, claimed by the threads in turn.
  int32_t first[kMaxParts + 1];
  int32_t parts = workers * kPartsPerThread;
  if (parts > kMaxParts) parts = kMaxParts;
  if (parts > N) parts = N;
  first[0] = 0;
  double done = 0;
  int32_t part = 1;
  for (int32_t i = 0; i < N && part < parts; ++i) {
    done += region_work(shapes, i, n, m, h);
    while (part < parts && done >= work * part / parts) first[part++] = i + 1;
  }
  while (part <= parts) first[part++] = N;
  for_each_item(parts, workers, [&](int32_t part) {
    for (int32_t i = first[part]; i < first[part + 1]; ++i)
      region_histogram(ch, scan, centres, shapes, i, n, m, h, H);
  });
}
