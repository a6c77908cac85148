// [target, surround, weights, root, share] = modelblend(target, surround,
// histogram, ring, rate, frame, mix, lookalike): the tracker's colour model
// blended towards a frame's histograms and weighed against the background
// (see modelblend.m).
#include <cstdint>

#include "host/host.h"
#include "likelihood/model_blend.h"

namespace {

// The order is that of the arguments in the call, and IN() builds these names from its own
// argument, so a new input needs its place here and in the usage text. IN_COUNT comes out as 8.
enum {
  IN_TARGET, IN_SURROUND, IN_HISTOGRAM, IN_RING, IN_RATE, IN_FRAME, IN_MIX, IN_LOOKALIKE, IN_COUNT
};
enum { OUT_TARGET, OUT_SURROUND, OUT_WEIGHTS, OUT_ROOT, OUT_SHARE, OUT_COUNT };

#define PREFIX "colourpf:modelblend:"
#define REFUSAL(what, text) {PREFIX what, text}
// Adjacent string literals join: DOUBLES("target", "First") yields the identifier
// "colourpf:modelblend:targetType" with the text "First input must be a full real double array".
#define DOUBLES(what, ordinal) HOST_DOUBLES_REFUSALS(PREFIX, what, ordinal " input")

const HostRefusal kUsage = REFUSAL(
    "inputCount",
    "Usage: [target, surround, weights, root, share] = modelblend(target, surround, histogram, "
    "ring, rate, frame, mix, lookalike);");
const HostDoublesRefusals kTargetDoubles = DOUBLES("target", "First");
const HostRefusal kTargetShape = REFUSAL("targetShape", "First input must be an n x 1 column");
const HostDoublesRefusals kSurroundDoubles = DOUBLES("surround", "Second");
const HostRefusal kSurroundShape =
    REFUSAL("surroundShape", "Second input must be a column of the First input's n values");
const HostDoublesRefusals kHistogramDoubles = DOUBLES("histogram", "Third");
const HostRefusal kHistogramShape =
    REFUSAL("histogramShape", "Third input must be a column of the First input's n values");
const HostDoublesRefusals kRingDoubles = DOUBLES("ring", "Fourth");
const HostRefusal kRingShape =
    REFUSAL("ringShape", "Fourth input must be a column of the First input's n values");
const HostDoublesRefusals kRateDoubles = DOUBLES("rate", "Fifth");
const HostRefusal kRateShape = REFUSAL("rateShape", "Fifth input must be a number");
const HostDoublesRefusals kFrameDoubles = DOUBLES("frame", "Sixth");
const HostRefusal kFrameShape =
    REFUSAL("frameShape", "Sixth input must be a column of the First input's n values");
const HostDoublesRefusals kMixDoubles = DOUBLES("mix", "Seventh");
const HostRefusal kMixShape = REFUSAL("mixShape", "Seventh input must be a number");
const HostDoublesRefusals kLookalikeDoubles = DOUBLES("lookalike", "Eighth");
const HostRefusal kLookalikeShape = REFUSAL(
    "lookalikeShape", "Eighth input must be a number or a column of the First input's n values");

#undef DOUBLES
#undef REFUSAL
#undef PREFIX

}  // namespace

// Checks every argument before it creates the first result, so a refused call leaves nothing
// behind, then has model_blend write straight into the new arrays.
HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  // Must come first, as the lines below read all eight positions of prhs.
  if (nrhs != IN_COUNT) host_fail(kUsage);

  host_require_doubles(IN(TARGET), kTargetDoubles);
  if (!host_is_matrix(IN(TARGET)) || host_size(IN(TARGET), 1) != 1) host_fail(kTargetShape);
  // The first input sets n for the other columns. It may be 0: the results are then 0 x 1 and the
  // loops of model_blend do not run.
  const int32_t n = host_size(IN(TARGET), 0);
  host_require_doubles_of(IN(SURROUND), n, 1, kSurroundDoubles, kSurroundShape);
  host_require_doubles_of(IN(HISTOGRAM), n, 1, kHistogramDoubles, kHistogramShape);
  host_require_doubles_of(IN(RING), n, 1, kRingDoubles, kRingShape);
  // The 1 x 1 shape ensures that mxGetScalar below has a value to read.
  host_require_doubles_of(IN(RATE), 1, 1, kRateDoubles, kRateShape);
  host_require_doubles_of(IN(FRAME), n, 1, kFrameDoubles, kFrameShape);
  host_require_doubles_of(IN(MIX), 1, 1, kMixDoubles, kMixShape);
  host_require_doubles(IN(LOOKALIKE), kLookalikeDoubles);
  if (!host_is_matrix_of(IN(LOOKALIKE), 1, 1) && !host_is_matrix_of(IN(LOOKALIKE), n, 1))
    host_fail(kLookalikeShape);
  // The row count alone tells the two accepted shapes apart: 1 makes model_blend use the one value
  // for every cell, and n gives each cell its own. With n = 1 both mean the same.
  const int32_t lookalike_count = host_size(IN(LOOKALIKE), 0);

  mxArray* results[OUT_COUNT];
  for (int k = 0; k < OUT_COUNT; ++k) {
    results[k] = host_create_matrix(n, 1);
    // model_blend writes all five results, so all are created, but only those asked for are
    // stored, and the first even when nlhs is 0. With nlhs 2 the last three are left to the host
    // to reclaim.
    if (k == 0 || k < nlhs) plhs[k] = results[k];
  }
  model_blend(mxGetPr(IN(TARGET)), mxGetPr(IN(SURROUND)), mxGetPr(IN(HISTOGRAM)),
              mxGetPr(IN(RING)), mxGetScalar(IN(RATE)), mxGetPr(IN(FRAME)),
              mxGetScalar(IN(MIX)), mxGetPr(IN(LOOKALIKE)), lookalike_count, n,
              mxGetPr(results[OUT_TARGET]), mxGetPr(results[OUT_SURROUND]),
              mxGetPr(results[OUT_WEIGHTS]), mxGetPr(results[OUT_ROOT]),
              mxGetPr(results[OUT_SHARE]));
}
