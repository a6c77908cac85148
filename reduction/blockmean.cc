// small = blockmean(img, f, blocks): the image (double or uint8), or a box
// of its f x f blocks, reduced f times, each pixel the mean of a block, in
// double (see blockmean.m).
#include <cmath>
#include <cstdint>

#include "common/threads.h"
#include "host/host.h"
#include "reduction/block_means.h"

namespace {

enum { IN_IMAGE, IN_FACTOR, IN_BLOCKS };
enum { OUT_MEANS };

#define REFUSAL(what, text) {"colourpf:blockmean:" what, text}

const HostRefusal kUsage = REFUSAL("inputCount", "Usage: small = blockmean(img, f, blocks);");
// The element limit serves block_means, which needs n*m*planes to fit a 32-bit signed count.
const HostDoublesRefusals kImageArray = {
    REFUSAL("imageType", "First input must be a full real double or uint8 array"),
    REFUSAL("imageElements", "First input has more than 2147483647 elements"),
    REFUSAL("imageSize", "First input has a dimension above 2147483647")};
const HostRefusal kImageShape =
    REFUSAL("imageShape", "First input must be an n x m or n x m x k array");
const HostRefusal kFactor =
    REFUSAL("factor", "Second input must be a whole number from 1 to 2147483647");
const HostRefusal kBlocks = REFUSAL(
    "blocks", "Third input must be four whole numbers [x y w h] of blocks within the image");
// One refusal fills all three places, so a box of the wrong type, count or size gets the same
// message as one outside the image.
const HostDoublesRefusals kBlocksDoubles = {kBlocks, kBlocks, kBlocks};

#undef REFUSAL

// Whether the value is a whole number from least to greatest.
bool whole(double value, double least, double greatest) {
  // NaN fails the first comparison, and finite bounds keep out infinities, so a value that passes
  // converts exactly to int32_t.
  return value >= least && value <= greatest && value == std::floor(value);
}

}  // namespace

HOST_ENTRY void mexFunction(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 2 || nrhs > 3) host_fail(kUsage);

  host_require_doubles_or_uint8(IN(IMAGE), kImageArray);
  const int32_t dimensions = host_dimensions(IN(IMAGE));
  if (dimensions > 3) host_fail(kImageShape);
  const int32_t n = host_size(IN(IMAGE), 0), m = host_size(IN(IMAGE), 1),
                planes = host_size(IN(IMAGE), 2);

  if (!host_is_real_number(IN(FACTOR)) || host_rows(IN(FACTOR)) != 1 ||
      host_columns(IN(FACTOR)) != 1)
    host_fail(kFactor);
  const double factor = mxGetScalar(IN(FACTOR));
  if (!whole(factor, 1, INT32_MAX)) host_fail(kFactor);
  // A factor above n or m is accepted: the divisions below then give R or C = 0, and block_means
  // returns without writing.
  const int32_t f = static_cast<int32_t>(factor);

  // The box of blocks, from 0; all whole blocks by default.
  int32_t X0 = 0, Y0 = 0, C = m / f, R = n / f;
  if (nrhs > 2) {
    host_require_doubles(IN(BLOCKS), kBlocksDoubles);
    if (!host_is_vector(IN(BLOCKS)) || host_length(IN(BLOCKS)) != 4) host_fail(kBlocks);
    const double* box = mxGetPr(IN(BLOCKS));
    // x and y count from 1 and are tested first, since the bounds of w and h are worked out from
    // them. With m = 640 and f = 100 there are 6 whole block columns: x = 5 allows w up to 2, and
    // x = 7 only w = 0, an empty box.
    if (!whole(box[0], 1, m / f + 1) || !whole(box[1], 1, n / f + 1) ||
        !whole(box[2], 0, m / f + 1 - box[0]) || !whole(box[3], 0, n / f + 1 - box[1]))
      host_fail(kBlocks);
    // The box lists x before y, columns before rows, and block_means counts blocks from 0.
    X0 = static_cast<int32_t>(box[0]) - 1;
    Y0 = static_cast<int32_t>(box[1]) - 1;
    C = static_cast<int32_t>(box[2]);
    R = static_cast<int32_t>(box[3]);
  }

  OUT(MEANS) = host_create_doubles_like(IN(IMAGE), R, C);
  double* means = mxGetPr(OUT(MEANS));
  // Registered before block_means runs, as that call may start helper threads.
  host_at_exit(release_worker_threads);
  if (host_is_uint8(IN(IMAGE)))
    block_means(host_uint8_data(IN(IMAGE)), n, m, planes, f, X0, Y0, C, R, means,
                kConfiguredThreads);
  else
    block_means(mxGetPr(IN(IMAGE)), n, m, planes, f, X0, Y0, C, R, means, kConfiguredThreads);
}
