// [means, evidence] = regionmeans(image, share, centres, shapes, points,
// weights): weighted means of the colour likelihood at fixed points of
// rotated rectangles, and the weights of the points with evidence (see
// regionmeans.m).
#include <cmath>
#include <cstdint>

#include "common/threads.h"
#include "host/host.h"
#include "likelihood/region_means.h"
#include "likelihood/share_argument.h"

namespace {

// Entry point that checks six arrays, takes every count from their dimensions and has region_means
// write the sums straight into newly made output arrays. Each check ends in host_fail, and the
// code after it relies on that call not returning. The order matters: N comes from the centres
// before the shapes are held to it, and P from the points before the weights are. The enums give
// the argument positions, so IN_COUNT is also the number of inputs required.
enum { IN_IMAGE, IN_SHARE, IN_CENTRES, IN_SHAPES, IN_POINTS, IN_WEIGHTS, IN_COUNT };
enum { OUT_MEANS, OUT_EVIDENCE };

#define PREFIX "colourpf:regionmeans:"
// Adjacent string literals join, so what must be a literal: "imageShape" becomes
// "colourpf:regionmeans:imageShape".
#define REFUSAL(what, text) {PREFIX what, text}
#define DOUBLES(what, ordinal) HOST_DOUBLES_REFUSALS(PREFIX, what, ordinal " input")

const HostRefusal kUsage = REFUSAL(
    "inputCount", "Usage: means = regionmeans(image, share, centres, shapes, points, weights);");
const HostDoublesRefusals kImageDoubles = DOUBLES("image", "First");
const HostRefusal kImageShape = REFUSAL("imageShape", "First input must be an n x m x 3 array");
const HostDoublesRefusals kShareDoubles = DOUBLES("share", "Second");
const HostRefusal kShareShape = REFUSAL(
    "shareShape", "Second input must be a vector of B^3 values, B a whole number from 1 to 256");
const HostDoublesRefusals kCentresDoubles = DOUBLES("centres", "Third");
const HostRefusal kCentresShape = REFUSAL("centresShape", "Third input must be a 2 x N array");
const HostDoublesRefusals kShapesDoubles = DOUBLES("shapes", "Fourth");
const HostRefusal kShapesShape = REFUSAL(
    "shapesShape", "Fourth input must be a 3 x N array with the Third input's N columns");
const HostDoublesRefusals kPointsDoubles = DOUBLES("points", "Fifth");
const HostRefusal kPointsShape = REFUSAL("pointsShape", "Fifth input must be a 2 x P array");
const HostDoublesRefusals kWeightsDoubles = DOUBLES("weights", "Sixth");
const HostRefusal kWeightsShape = REFUSAL(
    "weightsShape", "Sixth input must be an M x P array with the Fifth input's P columns");
const HostRefusal kTooManyMeans =
    REFUSAL("meansValues", "The M x N means would have more than 2147483647 values");

#undef DOUBLES
#undef REFUSAL
#undef PREFIX

}  // namespace

HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // Comes before any input is read, since a shorter call would leave some of the prhs entries used
  // below absent.
  if (nrhs != IN_COUNT) host_fail(kUsage);

  host_require_doubles(IN(IMAGE), kImageDoubles);
  if (host_dimensions(IN(IMAGE)) != 3 || host_size(IN(IMAGE), 2) != 3) host_fail(kImageShape);
  const int32_t rows = host_size(IN(IMAGE), 0), cols = host_size(IN(IMAGE), 1);

  // B is found from the length alone: 512 values give B = 8, while 500 is no cube and is refused.
  const int32_t B = share_argument_bins(IN(SHARE), kShareDoubles, kShareShape);

  host_require_doubles(IN(CENTRES), kCentresDoubles);
  if (!host_is_matrix_of_rows(IN(CENTRES), 2)) host_fail(kCentresShape);
  const int32_t N = host_size(IN(CENTRES), 1);

  host_require_doubles_of(IN(SHAPES), 3, N, kShapesDoubles, kShapesShape);

  host_require_doubles(IN(POINTS), kPointsDoubles);
  if (!host_is_matrix_of_rows(IN(POINTS), 2)) host_fail(kPointsShape);
  const int32_t P = host_size(IN(POINTS), 1);

  host_require_doubles(IN(WEIGHTS), kWeightsDoubles);
  if (!host_is_matrix(IN(WEIGHTS)) || host_size(IN(WEIGHTS), 1) != P) host_fail(kWeightsShape);
  const int32_t M = host_size(IN(WEIGHTS), 0);
  // Multiplied in 64 bits so that the test itself cannot overflow: M = 65536 and N = 32768 give
  // 2147483648, one too many. region_means needs M*N to fit a signed 32-bit count.
  if (int64_t{M} * N > INT32_MAX) host_fail(kTooManyMeans);

  OUT(MEANS) = host_create_matrix(M, N);
  // The evidence only when asked for: without it its sums are not formed.
  double* evidence = nullptr;
  if (nlhs > OUT_EVIDENCE) {
    OUT(EVIDENCE) = host_create_matrix(M, N);
    evidence = mxGetPr(OUT(EVIDENCE));
  }
  host_at_exit(release_worker_threads);
  // Scratch for each pixel's cell, only when the image has fewer pixels
  // than the call has points (so never more values than points).
  const int32_t cell_count = region_means_cell_count(rows, cols, N, P, M);
  // For a 100 x 100 image, N = 50 and P = 400 make 20000 points, so 10000 cells are taken; N = 20
  // makes only 8000, and cells stays null.
  int32_t* cells = cell_count > 0 ? host_new_int32s(cell_count) : nullptr;
  // cells_found keeps its default of false, so region_means fills the scratch itself and its
  // contents on entry do not matter.
  region_means(mxGetPr(IN(IMAGE)), rows, cols, mxGetPr(IN(SHARE)), B, mxGetPr(IN(CENTRES)),
               mxGetPr(IN(SHAPES)), N, mxGetPr(IN(POINTS)), P, mxGetPr(IN(WEIGHTS)), M,
               mxGetPr(OUT(MEANS)), evidence, cells, kConfiguredThreads);
  if (cells) host_free(cells);
}
