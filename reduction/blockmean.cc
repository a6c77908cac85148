// small = blockmean(img, f): the image reduced f times, each pixel the
// mean of an f x f block (see blockmean.m).
#include <cmath>
#include <cstdint>

#include "host/host.h"
#include "reduction/block_means.h"

namespace {

enum { IN_IMAGE, IN_FACTOR };
enum { OUT_MEANS };

const char* const kFactor = "Second input must be a whole number from 1 to 2147483647";

}  // namespace

#define IN(x) prhs[IN_##x]
#define OUT(x) plhs[OUT_##x]

HOST_ENTRY void mexFunction(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 2) host_fail("Usage: small = blockmean(img, f);");

  host_require_doubles(IN(IMAGE), "First input must be a full real double array",
                       "First input has more than 2147483647 elements");
  const int32_t dimensions = host_dimensions(IN(IMAGE));
  if (dimensions > 3) host_fail("First input must be an n x m or n x m x k array");
  const int32_t n = host_size(IN(IMAGE), 0), m = host_size(IN(IMAGE), 1),
                planes = host_size(IN(IMAGE), 2);

  if (!host_is_real_number(IN(FACTOR)) || !host_fits_counts(IN(FACTOR)) ||
      host_rows(IN(FACTOR)) != 1 || host_columns(IN(FACTOR)) != 1)
    host_fail(kFactor);
  const double factor = mxGetScalar(IN(FACTOR));
  if (!(factor >= 1 && factor <= INT32_MAX) || factor != std::floor(factor)) host_fail(kFactor);
  const int32_t f = static_cast<int32_t>(factor);

  int32_t* sizes = host_new_size_list(dimensions);
  sizes[0] = n / f;
  sizes[1] = m / f;
  if (dimensions == 3) sizes[2] = planes;
  OUT(MEANS) = host_create_doubles(dimensions, sizes);
  block_means(mxGetPr(IN(IMAGE)), n, m, planes, f, mxGetPr(OUT(MEANS)));
  host_free(sizes);
}
