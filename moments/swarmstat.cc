// [Smean, Pcov] = swarmstat(S, w): weighted mean and covariance of one or
// several sets of weighted particles (see swarmstat.m).
#include <cstdint>

#include "host/host.h"
#include "moments/weighted_moments.h"

namespace {

enum { IN_S, IN_W };
enum { OUT_SMEAN, OUT_PCOV };

const char* const kUsage = "Usage: [Smean , Pcov] = swarmstat(S , w);";
const char* const kWeightShape = "Second input be (1 x N) or (N x 1";

// A size list d, second, e3, ..., em of the m sizes of S.
int32_t* result_sizes(const mxArray* S, int32_t m, int32_t second) {
  int32_t* sizes = host_new_size_list(m);
  sizes[0] = host_size(S, 0);
  sizes[1] = second;
  for (int32_t k = 2; k < m; ++k) sizes[k] = host_size(S, k);
  return sizes;
}

}  // namespace

#define IN(x) prhs[IN_##x]
#define OUT(x) plhs[OUT_##x]

HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 2 || nrhs > 3) host_fail(kUsage);

  host_require_doubles(IN(S), "First input must be a full real double array",
                       "First input has more than 2147483647 elements",
                       "First input has a dimension above 2147483647");
  const int32_t m = host_dimensions(IN(S));
  const int32_t d = host_size(IN(S), 0), N = host_size(IN(S), 1);
  // The set count saturates just above the 32-bit range; a later size of 0
  // still brings it back to 0.
  int64_t sets = 1;
  for (int32_t k = 2; k < m; ++k) {
    sets *= host_size(IN(S), k);
    if (sets > INT32_MAX) sets = int64_t{INT32_MAX} + 1;
  }
  if (sets > INT32_MAX || (sets > 0 && int64_t{d} * d > INT32_MAX / sets))
    host_fail("First input gives more than 2147483647 sets or covariance values");
  const int32_t P = static_cast<int32_t>(sets);

  host_require_doubles(IN(W), "Second input must be a full real double array",
                       "Second input has more than 2147483647 elements",
                       "Second input has a dimension above 2147483647");
  if (host_dimensions(IN(W)) != 2) host_fail(kWeightShape);
  const int32_t rows = host_size(IN(W), 0), columns = host_size(IN(W), 1);
  if ((rows > columns ? rows : columns) != N || rows * columns < N) host_fail(kWeightShape);

  int32_t* mean_sizes = result_sizes(IN(S), m, 1);
  OUT(SMEAN) = host_create_doubles(m, mean_sizes);
  double* Smean = mxGetPr(OUT(SMEAN));

  int32_t* cov_sizes = result_sizes(IN(S), m, d);
  mxArray* cov = host_create_doubles(m, cov_sizes);
  if (nlhs > OUT_PCOV) OUT(PCOV) = cov;
  double* Pcov = mxGetPr(cov);

  // d*N*P is the element count of S, which fits; d*N alone may not when P is 0.
  double* centred_states = host_new_doubles(static_cast<int32_t>(int64_t{d} * N * P));
  weighted_moments(mxGetPr(IN(S)), mxGetPr(IN(W)), Smean, Pcov, centred_states, d, N, P);

  host_free(centred_states);
  host_free(mean_sizes);
  host_free(cov_sizes);
}
