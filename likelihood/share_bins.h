// The bins per channel of a share vector, as regionmeans and targetlook
// take it.
#ifndef COLOURPF_SHARE_BINS_H
#define COLOURPF_SHARE_BINS_H

#include <cmath>
#include <cstdint>

constexpr int32_t kMostShareBins = 256;

// B for a share vector of B^3 values, B from 1 to kMostShareBins; 0 for
// any other length.
inline int32_t share_bins(int32_t length) {
  const int32_t B = static_cast<int32_t>(std::lround(std::cbrt(static_cast<double>(length))));
  if (B < 1 || B > kMostShareBins || int64_t{B} * B * B != length) return 0;
  return B;
}

#endif
