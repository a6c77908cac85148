// The region scan built for AVX2 (see common/cpu_paths.h);
// ellipse_colour_histograms calls it only where cpu_runs_avx2().
#include "histogram/region_scan_paths.h"

#if COLOURPF_AVX2_PATHS

COLOURPF_AVX2_BEGIN

#include "histogram/region_scan.h"

double scan_region_avx2(const Region& r, const Channels& ch, int32_t n, int32_t m,
                        double* column) {
  return scan_region(r, ch, n, m, column);
}

COLOURPF_AVX2_END

#endif
