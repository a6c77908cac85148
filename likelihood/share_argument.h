// The share argument of the entries that read a colour likelihood
// (regionmeans, targetlook, swarmweigh): one value per colour cell.
#ifndef COLOURPF_SHARE_ARGUMENT_H
#define COLOURPF_SHARE_ARGUMENT_H

#include <cstdint>

#include "host/host.h"
#include "likelihood/region_means.h"

// The bins per channel B of share, a real double vector of B^3 values
// (1 <= B <= 256); refused with doubles or shape otherwise.
inline int32_t share_argument_bins(const mxArray* share, const HostDoublesRefusals& doubles,
                                   const HostRefusal& shape) {
  host_require_doubles(share, doubles);
  if (!host_is_matrix(share) || !host_is_vector(share)) host_fail(shape);
  const int32_t B = region_means_bins(host_length(share));
  if (B == 0) host_fail(shape);
  return B;
}

#endif
