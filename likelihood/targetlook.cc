// [histogram, reach, contrast, inside, fill, upright, ring] = targetlook(image,
// share, centre, shape, points, weights, edges, surround, f): the look of a
// tracker's estimate on its view in one call (see targetlook.m).
#include <cmath>
#include <cstdint>

#include "host/host.h"
#include "likelihood/region_means.h"
#include "likelihood/share_argument.h"
#include "likelihood/target_look.h"

namespace {

// IN_COUNT stands last and so equals the nine inputs the entry insists on; a new input goes before
// it.
enum {
  IN_IMAGE, IN_SHARE, IN_CENTRE, IN_SHAPE, IN_POINTS, IN_WEIGHTS, IN_EDGES, IN_SURROUND,
  IN_FACTOR, IN_COUNT
};
// The results array in mexFunction lists its matrices in this same order, so the two must change
// together.
enum {
  OUT_HISTOGRAM, OUT_REACH, OUT_CONTRAST, OUT_INSIDE, OUT_FILL, OUT_UPRIGHT, OUT_RING, OUT_COUNT
};

// Adjacent string literals join at compile time: REFUSAL("imageShape", ...) carries the identifier
// colourpf:targetlook:imageShape. The macros serve only the table below and are undefined after
// it.
#define PREFIX "colourpf:targetlook:"
#define REFUSAL(what, text) {PREFIX what, text}
#define DOUBLES(what, ordinal) HOST_DOUBLES_REFUSALS(PREFIX, what, ordinal " input")

const HostRefusal kUsage = REFUSAL(
    "inputCount",
    "Usage: [histogram, reach, contrast, inside, fill, upright, ring] = targetlook(image, share, "
    "centre, shape, points, weights, edges, surround, f);");
const HostDoublesRefusals kImageDoubles = DOUBLES("image", "First");
const HostRefusal kImageShape = REFUSAL("imageShape", "First input must be an n x m x 3 array");
const HostDoublesRefusals kShareDoubles = DOUBLES("share", "Second");
const HostRefusal kShareShape = REFUSAL(
    "shareShape", "Second input must be a vector of B^3 values, B a whole number from 1 to 256");
const HostDoublesRefusals kCentreDoubles = DOUBLES("centre", "Third");
const HostRefusal kCentreShape = REFUSAL("centreShape", "Third input must be a 2 x 1 column");
const HostDoublesRefusals kShapeDoubles = DOUBLES("shape", "Fourth");
const HostRefusal kShapeShape = REFUSAL("shapeShape", "Fourth input must be a 3 x 1 column");
const HostDoublesRefusals kPointsDoubles = DOUBLES("points", "Fifth");
const HostRefusal kPointsShape = REFUSAL("pointsShape", "Fifth input must be a 2 x P array");
const HostDoublesRefusals kWeightsDoubles = DOUBLES("weights", "Sixth");
const HostRefusal kWeightsShape = REFUSAL(
    "weightsShape", "Sixth input must be a 3 x P array with the Fifth input's P columns");
const HostDoublesRefusals kEdgesDoubles = DOUBLES("edges", "Seventh");
const HostRefusal kEdgesShape = REFUSAL(
    "edgesShape", "Seventh input must be a vector of B + 1 edges, B^3 the Second input's length");
const HostRefusal kEdgesOrder =
    REFUSAL("edgesOrder", "Seventh input must be non-decreasing edges without NaN");
const HostDoublesRefusals kSurroundDoubles = DOUBLES("surround", "Eighth");
const HostRefusal kSurroundShape = REFUSAL("surroundShape", "Eighth input must be a number");
const HostDoublesRefusals kFactorDoubles = DOUBLES("factor", "Ninth");
const HostRefusal kFactorShape = REFUSAL("factorShape", "Ninth input must be a number");

#undef DOUBLES
#undef REFUSAL
#undef PREFIX

}  // namespace

// Checks the inputs in argument order, because later checks lean on earlier ones: the share's
// length gives B for the edges, and the points' columns give P for the weights. Results are
// created only after the last check. The code relies on host_fail not returning, since each step
// uses what the checks before it established.
HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != IN_COUNT) host_fail(kUsage);

  host_require_doubles(IN(IMAGE), kImageDoubles);
  // The count of dimensions is tested first, so a plain n x m matrix is refused before its third
  // size is asked for.
  if (host_dimensions(IN(IMAGE)) != 3 || host_size(IN(IMAGE), 2) != 3) host_fail(kImageShape);
  const int32_t rows = host_size(IN(IMAGE), 0), cols = host_size(IN(IMAGE), 1);

  // B follows from the share's length alone: 4096 values mean B = 16, and the edges must then
  // number 17.
  const int32_t B = share_argument_bins(IN(SHARE), kShareDoubles, kShareShape);

  host_require_doubles_of(IN(CENTRE), 2, 1, kCentreDoubles, kCentreShape);

  host_require_doubles_of(IN(SHAPE), 3, 1, kShapeDoubles, kShapeShape);

  host_require_doubles(IN(POINTS), kPointsDoubles);
  if (!host_is_matrix_of_rows(IN(POINTS), 2)) host_fail(kPointsShape);
  const int32_t P = host_size(IN(POINTS), 1);

  // Weights need exactly P columns, as region_means reads both arrays with the one count P.
  host_require_doubles_of(IN(WEIGHTS), 3, P, kWeightsDoubles, kWeightsShape);

  host_require_doubles(IN(EDGES), kEdgesDoubles);
  if (!host_is_matrix(IN(EDGES)) || !host_is_vector(IN(EDGES)) ||
      host_length(IN(EDGES)) != B + 1)
    host_fail(kEdgesShape);
  const double* edges = mxGetPr(IN(EDGES));
  // The negated <= also refuses NaN, which a test for edges[k] > edges[k + 1] would let through.
  // With B at least 1, every edge falls in some pair. Equal neighbours pass: 0, 5, 5, 9 is
  // accepted, while 0, 5, 4 fails at k = 1.
  for (int32_t k = 0; k < B; ++k)
    if (!(edges[k] <= edges[k + 1])) host_fail(kEdgesOrder);

  host_require_doubles_of(IN(SURROUND), 1, 1, kSurroundDoubles, kSurroundShape);
  host_require_doubles_of(IN(FACTOR), 1, 1, kFactorDoubles, kFactorShape);

  // B is at most 256, so the product is at most 16777216 and fits int32_t.
  const int32_t cells = B * B * B;
  // All seven are created whatever the caller asked for, since target_look writes histogram and
  // ring in every call. Both must start at zero: ring_histogram, for one, adds to its cells
  // without clearing them.
  mxArray* results[OUT_COUNT] = {
      host_create_matrix(cells, 1), host_create_matrix(2, 1), host_create_matrix(1, 1),
      host_create_matrix(1, 1),     host_create_matrix(1, 1), host_create_matrix(2, 1),
      host_create_matrix(cells, 1)};
  // The first result is handed over even when nlhs is 0, where the host shows it as ans; the
  // others go out only when asked for. With nlhs = 3, plhs[0] to plhs[2] are set and nothing is
  // written past them.
  for (int k = 0; k < OUT_COUNT && (k == 0 || k < nlhs); ++k) plhs[k] = results[k];

  TargetLook look;
  // The two histograms go straight into their result arrays; the small values come back in look
  // and are copied out below.
  target_look(mxGetPr(IN(IMAGE)), rows, cols, mxGetPr(IN(SHARE)), B, edges, mxGetPr(IN(CENTRE)),
              mxGetPr(IN(SHAPE)), mxGetPr(IN(POINTS)), P, mxGetPr(IN(WEIGHTS)),
              mxGetScalar(IN(SURROUND)), mxGetScalar(IN(FACTOR)), mxGetPr(results[OUT_HISTOGRAM]),
              mxGetPr(results[OUT_RING]), &look);
  double* reach = mxGetPr(results[OUT_REACH]);
  double* upright = mxGetPr(results[OUT_UPRIGHT]);
  // Component 0 is the x half-extent and component 1 the y one.
  for (int d = 0; d < 2; ++d) {
    reach[d] = look.reach[d];
    upright[d] = look.upright[d];
  }
  *mxGetPr(results[OUT_CONTRAST]) = look.contrast;
  *mxGetPr(results[OUT_INSIDE]) = look.inside;
  *mxGetPr(results[OUT_FILL]) = look.fill;
}
