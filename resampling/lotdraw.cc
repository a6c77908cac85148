// indice = lotdraw(p): resampling indices from particle weights (see
// lotdraw.m).
#include <cstdint>

#include "host/host.h"
#include "resampling/rand_sequence.h"
#include "resampling/resample_indices.h"

namespace {

enum { IN_P };
enum { OUT_INDICE };

}  // namespace

#define IN(x) prhs[IN_##x]
#define OUT(x) plhs[OUT_##x]

HOST_ENTRY void mexFunction(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs != 1) host_fail("indice = wheelpick(p)");

  host_require_doubles(IN(P), "p must be a full real double array",
                       "p has more than 2147483647 elements",
                       "p has a dimension above 2147483647");
  const int32_t M = host_rows(IN(P)), N = host_columns(IN(P));
  if ((N != 1 && M > 1) || (N > 1 && M != 1))
    host_fail("p must be (N x 1) or (1 x N).");
  const int32_t n = M > N ? M : N;

  const double* p = mxGetPr(IN(P));
  OUT(INDICE) = host_create_matrix(M, N);
  double* indice = mxGetPr(OUT(INDICE));
  if (M == 0 || N == 0) return;

  double* weight_totals = host_new_doubles(n);
  double* variate_totals = host_new_doubles(n);
  resample_indices(p, weight_totals, variate_totals, indice, n, rand_sequence);
  host_free(variate_totals);
  host_free(weight_totals);
}
