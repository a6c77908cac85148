// indice = lotdraw(p): resampling indices from particle weights (see
// lotdraw.m).
#include <cstdint>

#include "host/host.h"
#include "resampling/rand_sequence.h"
#include "resampling/resample_indices.h"

namespace {

enum { IN_P };
enum { OUT_INDICE };

constexpr int32_t kStackScratch = 4096;  // 64 KiB of stack

// The refusals. Callers match these texts word for word, so they are the
// module's fixed interface and stay as they are, odd ones included (the
// usage names the operation's old name, "indice = wheelpick(p)").
#define PREFIX "colourpf:lotdraw:"
#define REFUSAL(what, text) {PREFIX what, text}

const HostRefusal kUsage = REFUSAL("inputCount", "indice = wheelpick(p)");
const HostDoublesRefusals kWeightsDoubles = HOST_DOUBLES_REFUSALS(PREFIX, "weights", "p");
const HostRefusal kWeightsShape = REFUSAL("weightsShape", "p must be (N x 1) or (1 x N).");

#undef REFUSAL
#undef PREFIX

}  // namespace

HOST_ENTRY void mexFunction(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 1) host_fail(kUsage);

  host_require_doubles(IN(P), kWeightsDoubles);
  if (!host_is_vector(IN(P))) host_fail(kWeightsShape);
  const int32_t rows = host_rows(IN(P)), columns = host_columns(IN(P));

  OUT(INDICE) = host_create_matrix(rows, columns);
  if (rows == 0 || columns == 0) return;

  // The variate totals go in the result itself. The host's allocator costs
  // a good part of a small call, and fresh memory a good part of a large
  // one: the weight totals of a small call go on the stack.
  const int32_t n = host_length(IN(P));
  const double* p = mxGetPr(IN(P));
  double* indice = mxGetPr(OUT(INDICE));
  if (n <= kStackScratch) {
    double weight_totals[kStackScratch];
    resample_indices(p, weight_totals, indice, indice, n, rand_sequence);
    return;
  }
  double* weight_totals = host_new_doubles(n);
  resample_indices(p, weight_totals, indice, indice, n, rand_sequence);
  host_free(weight_totals);
}
