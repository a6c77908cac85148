// state = lotstate(), old = lotstate(state), old = lotstate(seed): the
// state of the C library's generator that lotdraw draws from (see
// lotstate.m).
#include <cmath>
#include <cstdint>

#include "host/host.h"
#include "resampling/generator_state.h"

namespace {

enum { IN_CHANGE };
enum { OUT_STATE };

#define PREFIX "colourpf:lotstate:"
#define REFUSAL(what, text) {PREFIX what, text}

const HostRefusal kUsage =
    REFUSAL("inputCount", "Usage: state = lotstate() or old = lotstate(state) or old = lotstate(seed)");
const HostRefusal kState = REFUSAL("state", "The state must be a uint8 row that lotstate returned");
const HostRefusal kSeed = REFUSAL("seed", "The seed must be a whole number from 0 to 4294967295");

#undef REFUSAL
#undef PREFIX

bool is_seed(const mxArray* array, double* seed) {
  if (!host_is_real_number(array) || mxGetNumberOfElements(array) != 1) return false;
  *seed = mxGetScalar(array);
  return *seed >= 0 && *seed <= 4294967295.0 && std::floor(*seed) == *seed;
}

// A uint8 row: its length stops at INT32_MAX, which no state has.
bool is_state(const mxArray* array) {
  return !mxIsComplex(array) && host_dimensions(array) == 2 && host_rows(array) == 1 &&
         is_generator_state(host_uint8_data(array), host_columns(array));
}

}  // namespace

HOST_ENTRY void mexFunction(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs > 1) host_fail(kUsage);
  double seed = 0;
  if (nrhs == 1) {
    if (host_is_uint8(IN(CHANGE))) {
      if (!is_state(IN(CHANGE))) host_fail(kState);
    } else if (!is_seed(IN(CHANGE), &seed)) {
      host_fail(kSeed);
    }
  }

  // The state before the change is the result, whether or not it is asked
  // for (it is then Octave's ans).
  OUT(STATE) = host_create_uint8_row(generator_state_size());
  save_generator_state(host_uint8_elements(OUT(STATE)));
  if (nrhs == 0) return;
  if (host_is_uint8(IN(CHANGE)))
    restore_generator_state(host_uint8_data(IN(CHANGE)), host_columns(IN(CHANGE)));
  else
    seed_generator(static_cast<uint32_t>(seed));
}
