// [S, w, f, offset, image] = swarmweigh(frame, S, noise, motion, weighing,
// share, points, contrast, parts): a particle filter's particles moved and
// weighed on the reduced view of the frame they reach, in one call (see
// swarmweigh.m).
#include <cmath>
#include <cstdint>

#include "common/threads.h"
#include "host/host.h"
#include "likelihood/region_means.h"
#include "likelihood/share_argument.h"
#include "weighing/swarm_weights.h"

namespace {

// Each value is a position in prhs, so the order here is the order of the call's arguments.
// IN_COUNT stands last and so equals their number, 9, which the entry demands exactly; a new input
// goes before it and into the usage text.
enum {
  IN_FRAME,
  IN_STATES,
  IN_NOISE,
  IN_MOTION,
  IN_WEIGHING,
  IN_SHARE,
  IN_POINTS,
  IN_CONTRAST,
  IN_PARTS,
  IN_COUNT
};
// Positions in plhs, in the order of the call's outputs; OUT_COUNT, 5, sizes the array that holds
// the results.
enum { OUT_STATES, OUT_WEIGHTS, OUT_FACTOR, OUT_OFFSET, OUT_IMAGE, OUT_COUNT };

// These must match the values read by position into SwarmMotion and SwarmWeighing below; the flag
// track_angle counts as one of the 8.
constexpr int32_t kMotionCount = 8, kWeighingCount = 6;

#define PREFIX "colourpf:swarmweigh:"
// The prefix and what are joined as adjacent string literals, so what has to be a literal itself,
// not a pointer.
#define REFUSAL(what, text) {PREFIX what, text}
#define DOUBLES(what, ordinal) HOST_DOUBLES_REFUSALS(PREFIX, what, ordinal " input")

const HostRefusal kUsage = REFUSAL(
    "inputCount",
    "Usage: [S, w, f, offset, image] = swarmweigh(frame, S, noise, motion, weighing, share, "
    "points, contrast, parts);");
const HostDoublesRefusals kFrameArray = {
    REFUSAL("frameType", "First input must be a full real double or uint8 array"),
    REFUSAL("frameElements", "First input has more than 2147483647 elements"),
    REFUSAL("frameSize", "First input has a dimension above 2147483647")};
const HostRefusal kFrameShape =
    REFUSAL("frameShape", "First input must be an n x m x 3 array, n and m at least 1");
const HostDoublesRefusals kStatesDoubles = DOUBLES("states", "Second");
const HostRefusal kStatesShape =
    REFUSAL("statesShape", "Second input must be a 7 x N array of states, N at least 1");
const HostDoublesRefusals kNoiseDoubles = DOUBLES("noise", "Third");
const HostRefusal kNoiseShape =
    REFUSAL("noiseShape", "Third input must be a 7 x N array with the Second input's N columns");
const HostDoublesRefusals kMotionDoubles = DOUBLES("motion", "Fourth");
const HostRefusal kMotionValues = REFUSAL(
    "motionValues", "Fourth input must be a vector of 8 finite values (see help swarmweigh)");
const HostDoublesRefusals kWeighingDoubles = DOUBLES("weighing", "Fifth");
const HostRefusal kWeighingValues = REFUSAL(
    "weighingValues", "Fifth input must be a vector of 6 finite values (see help swarmweigh)");
const HostDoublesRefusals kShareDoubles = DOUBLES("share", "Sixth");
const HostRefusal kShareShape = REFUSAL(
    "shareShape", "Sixth input must be a vector of B^3 values, B a whole number from 1 to 256");
const HostDoublesRefusals kPointsDoubles = DOUBLES("points", "Seventh");
const HostRefusal kPointsShape = REFUSAL(
    "pointsShape", "Seventh input must be a 2 x P array of finite values, P at least 1");
const HostDoublesRefusals kContrastDoubles = DOUBLES("contrast", "Eighth");
const HostRefusal kContrastShape = REFUSAL(
    "contrastShape", "Eighth input must be a 1 x P array with the Seventh input's P columns");
const HostDoublesRefusals kPartsDoubles = DOUBLES("parts", "Ninth");
const HostRefusal kPartsShape = REFUSAL(
    "partsShape", "Ninth input must be a 2 x P array with the Seventh input's P columns");
const HostRefusal kTooManyStates =
    REFUSAL("statesCount", "The states' scratch would have more than 2147483647 values");

#undef DOUBLES
#undef REFUSAL
#undef PREFIX

// Whether the array's count values are all finite.
bool all_finite(const mxArray* array, int32_t count) {
  // Reads the data as doubles, so the array's type and its length of at least count must have been
  // checked before.
  const double* value = mxGetPr(array);
  for (int32_t k = 0; k < count; ++k)
    if (!std::isfinite(value[k])) return false;
  return true;
}

// A vector of count finite doubles, else the refusal.
const double* settings(const mxArray* array, int32_t count, const HostDoublesRefusals& doubles,
                       const HostRefusal& values) {
  // The type comes first because the test below reads the values as doubles. In that test the
  // length is compared before all_finite runs, so a short vector is refused without a read past
  // its end.
  host_require_doubles(array, doubles);
  if (!host_is_vector(array) || host_length(array) != count || !all_finite(array, count))
    host_fail(values);
  // Points into the argument's own data, so there is nothing for the caller to free.
  return mxGetPr(array);
}

}  // namespace

// Checks every argument before it makes any result, then moves the states, finds the view they
// reach and weighs them on it. Each stage needs the one before: the image's size, for one, is
// known only from the view.
HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != IN_COUNT) host_fail(kUsage);

  host_require_doubles_or_uint8(IN(FRAME), kFrameArray);
  if (host_dimensions(IN(FRAME)) != 3 || host_size(IN(FRAME), 2) != 3 ||
      host_size(IN(FRAME), 0) < 1 || host_size(IN(FRAME), 1) < 1)
    host_fail(kFrameShape);
  const int32_t rows = host_size(IN(FRAME), 0), cols = host_size(IN(FRAME), 1);

  host_require_doubles(IN(STATES), kStatesDoubles);
  // An empty set of states is refused because swarm_view needs at least one to have bounds.
  if (!host_is_matrix_of_rows(IN(STATES), kStateRows) || host_size(IN(STATES), 1) < 1)
    host_fail(kStatesShape);
  const int32_t N = host_size(IN(STATES), 1);

  host_require_doubles_of(IN(NOISE), kStateRows, N, kNoiseDoubles, kNoiseShape);

  const double* m = settings(IN(MOTION), kMotionCount, kMotionDoubles, kMotionValues);
  // Filled by position, so m follows the order of the struct's fields. Any nonzero m[6] turns
  // angle tracking on; NaN, which also differs from 0, has already been refused by settings.
  const SwarmMotion motion = {m[0], m[1], m[2], m[3], m[4], m[5], m[6] != 0, m[7]};
  const double* g = settings(IN(WEIGHING), kWeighingCount, kWeighingDoubles, kWeighingValues);
  const SwarmWeighing weighing = {g[0], g[1], g[2], g[3], g[4], g[5]};

  const int32_t B = share_argument_bins(IN(SHARE), kShareDoubles, kShareShape);

  host_require_doubles(IN(POINTS), kPointsDoubles);
  // Finite values are a precondition of swarm_weigh, so all 2 x P of them are read here.
  if (!host_is_matrix_of_rows(IN(POINTS), 2) || host_size(IN(POINTS), 1) < 1 ||
      !all_finite(IN(POINTS), 2 * host_size(IN(POINTS), 1)))
    host_fail(kPointsShape);
  const int32_t P = host_size(IN(POINTS), 1);

  host_require_doubles_of(IN(CONTRAST), 1, P, kContrastDoubles, kContrastShape);
  host_require_doubles_of(IN(PARTS), 2, P, kPartsDoubles, kPartsShape);
  // The count is 64-bit, and this bound is what lets the cast to int32_t below keep its value.
  if (swarm_weigh_scratch(N) > INT32_MAX) host_fail(kTooManyStates);

  // Results are gathered here first because all five are computed whatever nlhs is, while plhs has
  // room only for those asked for. The first is handed over even when nlhs is 0.
  mxArray* results[OUT_COUNT];
  results[OUT_STATES] = host_create_matrix(kStateRows, N);
  results[OUT_WEIGHTS] = host_create_matrix(1, N);
  results[OUT_FACTOR] = host_create_matrix(1, 1);
  results[OUT_OFFSET] = host_create_matrix(2, 1);
  double* moved = mxGetPr(results[OUT_STATES]);
  // Two values per state, |cos| and |sin| of its angle, written by swarm_view and read again by
  // swarm_weigh; 100 states take 200 doubles.
  double* reach = host_new_doubles(2 * N);
  // The view is taken from the moved states, not the input ones, so that reach holds the angles of
  // the same states that are weighed.
  swarm_move(mxGetPr(IN(STATES)), N, mxGetPr(IN(NOISE)), motion, moved);
  const SwarmView view = swarm_view(moved, N, rows, cols, weighing, reach);
  *mxGetPr(results[OUT_FACTOR]) = view.f;
  // Across first, then down, in whole blocks from 0: with f = 4 and C0 = 10, the view's first
  // column covers the frame's columns 41 to 44, counted from 1.
  mxGetPr(results[OUT_OFFSET])[0] = view.C0;
  mxGetPr(results[OUT_OFFSET])[1] = view.R0;

  results[OUT_IMAGE] = host_create_doubles_like(IN(FRAME), view.R, view.C);
  double* scratch = host_new_doubles(static_cast<int32_t>(swarm_weigh_scratch(N)));
  // Each pixel's cell found once, when the view has fewer pixels than the
  // particles have points.
  const int32_t cell_count = region_means_cell_count(view.R, view.C, N, P, 1);
  // One block serves two uses: the first N counts are swarm_weigh's order, the rest its cells.
  // With N = 100 and 600 cells it holds 700, the cells from counts + 100; with no cells, null is
  // passed instead.
  int32_t* counts = host_new_int32s(N + cell_count);
  // Registered before the weighing, which may start helper threads.
  host_at_exit(release_worker_threads);
  // The branches differ only in the frame's pixel type, which selects the template's instance, so
  // a change to the arguments belongs in both.
  if (host_is_uint8(IN(FRAME)))
    swarm_weigh(host_uint8_data(IN(FRAME)), rows, cols, moved, N, weighing, view, reach,
                mxGetPr(IN(SHARE)), B, mxGetPr(IN(POINTS)), P, mxGetPr(IN(CONTRAST)),
                mxGetPr(IN(PARTS)), mxGetPr(results[OUT_IMAGE]), mxGetPr(results[OUT_WEIGHTS]),
                scratch, counts, cell_count > 0 ? counts + N : nullptr, kConfiguredThreads);
  else
    swarm_weigh(mxGetPr(IN(FRAME)), rows, cols, moved, N, weighing, view, reach,
                mxGetPr(IN(SHARE)), B, mxGetPr(IN(POINTS)), P, mxGetPr(IN(CONTRAST)),
                mxGetPr(IN(PARTS)), mxGetPr(results[OUT_IMAGE]), mxGetPr(results[OUT_WEIGHTS]),
                scratch, counts, cell_count > 0 ? counts + N : nullptr, kConfiguredThreads);
  host_free(counts);
  host_free(scratch);
  host_free(reach);
  // Every result is made; those not asked for are left to the host.
  for (int k = 0; k < OUT_COUNT; ++k)
    if (k == 0 || k < nlhs) plhs[k] = results[k];
}
