// [Smean, Pcov] = swarmstat(S, w): weighted mean and covariance of one or
// several sets of weighted particles (see swarmstat.m).
#include <cstdint>

#include "common/threads.h"
#include "host/host.h"
#include "moments/weighted_moments.h"

namespace {

enum { IN_S, IN_W };
enum { OUT_SMEAN, OUT_PCOV };

// The refusals. Callers match these texts word for word, so they are the
// module's fixed interface and stay as they are, odd ones included (the
// unclosed "Second input be (1 x N) or (N x 1").
#define PREFIX "colourpf:swarmstat:"
#define REFUSAL(what, text) {PREFIX what, text}

const HostRefusal kUsage =
    REFUSAL("inputCount", "Usage: [Smean , Pcov] = swarmstat(S , w);");

const HostDoublesRefusals kStatesDoubles = HOST_DOUBLES_REFUSALS(PREFIX, "states", "First input");
const HostRefusal kTooManySets = REFUSAL(
    "statesSets", "First input gives more than 2147483647 sets or covariance values");

const HostDoublesRefusals kWeightsDoubles = HOST_DOUBLES_REFUSALS(PREFIX, "weights", "Second input");
const HostRefusal kWeightsShape = REFUSAL("weightsShape", "Second input be (1 x N) or (N x 1");

#undef REFUSAL
#undef PREFIX

// The number of sets, e3 * ... * em, or -1 when it, or d*d times it, passes
// the 32-bit range. The product saturates just above that range, so that a
// later size of 0 still brings it back to 0.
int32_t set_count(const mxArray* S, int32_t d) {
  int64_t sets = 1;
  for (int32_t k = 2; k < host_dimensions(S); ++k) {
    sets *= host_size(S, k);
    if (sets > INT32_MAX) sets = int64_t{INT32_MAX} + 1;
  }
  if (sets > INT32_MAX || (sets > 0 && int64_t{d} * d > INT32_MAX / sets)) return -1;
  return static_cast<int32_t>(sets);
}

}  // namespace

HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 2 || nrhs > 3) host_fail(kUsage);

  host_require_doubles(IN(S), kStatesDoubles);
  const int32_t d = host_size(IN(S), 0), N = host_size(IN(S), 1);
  const int32_t P = set_count(IN(S), d);
  if (P < 0) host_fail(kTooManySets);

  host_require_doubles(IN(W), kWeightsDoubles);
  if (!host_is_matrix_of_length(IN(W), N)) host_fail(kWeightsShape);

  OUT(SMEAN) = host_create_doubles_like(IN(S), d, 1);
  mxArray* cov = host_create_doubles_like(IN(S), d, d);
  if (nlhs > OUT_PCOV) OUT(PCOV) = cov;

  // d*N*P is the element count of S, which fits; d*N alone may not when P is 0.
  double* centred_states = host_new_doubles(static_cast<int32_t>(int64_t{d} * N * P));
  host_at_exit(release_worker_threads);
  weighted_moments(mxGetPr(IN(S)), mxGetPr(IN(W)), mxGetPr(OUT(SMEAN)), mxGetPr(cov),
                   centred_states, d, N, P, kConfiguredThreads);
  host_free(centred_states);
}
