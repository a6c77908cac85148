// indice = lotdraw(p): resampling indices from particle weights (see
// lotdraw.m).
#include <cstdint>

#include "host/host.h"
#include "resampling/rand_sequence.h"
#include "resampling/resample_indices.h"

namespace {

enum { IN_P };
enum { OUT_INDICE };

// The refusals. Callers match these texts word for word, so they are the
// module's fixed interface and stay as they are, odd ones included (the
// usage names the operation's old name, "indice = wheelpick(p)").
#define REFUSAL(what, text) {"colourpf:lotdraw:" what, text}

const HostRefusal kUsage = REFUSAL("inputCount", "indice = wheelpick(p)");
const HostDoublesRefusals kWeightsDoubles = {
    REFUSAL("weightsType", "p must be a full real double array"),
    REFUSAL("weightsElements", "p has more than 2147483647 elements"),
    REFUSAL("weightsSize", "p has a dimension above 2147483647")};
const HostRefusal kWeightsShape = REFUSAL("weightsShape", "p must be (N x 1) or (1 x N).");

#undef REFUSAL

}  // namespace

HOST_ENTRY void mexFunction(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 1) host_fail(kUsage);

  host_require_doubles(IN(P), kWeightsDoubles);
  if (!host_is_vector(IN(P))) host_fail(kWeightsShape);
  const int32_t rows = host_rows(IN(P)), columns = host_columns(IN(P));

  OUT(INDICE) = host_create_matrix(rows, columns);
  if (rows == 0 || columns == 0) return;

  const int32_t n = host_length(IN(P));
  double* weight_totals = host_new_doubles(n);
  double* variate_totals = host_new_doubles(n);
  resample_indices(mxGetPr(IN(P)), weight_totals, variate_totals, mxGetPr(OUT(INDICE)), n,
                   rand_sequence);
  host_free(variate_totals);
  host_free(weight_totals);
}
