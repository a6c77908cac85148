// H = tintoval(img, centres, shapes, Np, E1, E2, E3): kernel-weighted colour
// histograms of elliptical regions (see tintoval.m).
#include <cmath>
#include <cstdint>

#include "histogram/ellipse_colour_histograms.h"
#include "host/host.h"

namespace {

enum { IN_IMAGE, IN_CENTRES, IN_SHAPES, IN_POINTS, IN_E1, IN_E2, IN_E3 };
enum { OUT_HISTOGRAMS, OUT_STATE_ZEROS, OUT_CENTRE_ZEROS };

constexpr int32_t kDefaultPoints = 100;
constexpr int32_t kDefaultBins = 8;
constexpr double kDefaultStep = 32;  // 0, 32, ..., 256 fits pixel values 0..255

// Bin count of an edge argument; refuses all but a row or column vector of
// at least two edges, and then edges with a NaN or a pair E(k+1) < E(k):
// bins are E(k) <= z < E(k+1), which such edges do not make.
int32_t edge_bins(const mxArray* edges, const char* not_doubles,
                  const char* too_many, const char* too_wide, const char* not_matrix,
                  const char* not_vector, const char* not_ascending) {
  host_require_doubles(edges, not_doubles, too_many, too_wide);
  if (host_dimensions(edges) != 2) host_fail(not_matrix);
  const int32_t rows = host_size(edges, 0), columns = host_size(edges, 1);
  if (!(rows == 1 || columns == 1) || rows * columns < 2) host_fail(not_vector);
  const int32_t bins = (rows > columns ? rows : columns) - 1;
  const double* E = mxGetPr(edges);
  for (int32_t k = 0; k < bins; ++k)
    if (!(E[k] <= E[k + 1])) host_fail(not_ascending);
  return bins;
}

const double* default_edges() {
  double* edges = host_new_doubles(kDefaultBins + 1);
  for (int32_t k = 0; k <= kDefaultBins; ++k) edges[k] = k * kDefaultStep;
  return edges;
}

// A new rows x Np x N array of zeros.
mxArray* zero_array(int32_t rows, int32_t Np, int32_t N) {
  int32_t* sizes = host_new_size_list(3);
  sizes[0] = rows;
  sizes[1] = Np;
  sizes[2] = N;
  mxArray* zeros = host_create_doubles(3, sizes);
  host_free(sizes);
  return zeros;
}

}  // namespace

#define IN(x) prhs[IN_##x]
#define OUT(x) plhs[OUT_##x]

HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 3) host_fail("At least 3 inputs are required");

  host_require_doubles(IN(IMAGE), "First input must be a full real double array",
                       "First input has more than 2147483647 elements",
                       "First input has a dimension above 2147483647");
  if (host_dimensions(IN(IMAGE)) != 3 || host_size(IN(IMAGE), 2) < 3)
    host_fail("First input must at least a Matrix (n x m x 3)");
  const int32_t n = host_size(IN(IMAGE), 0), m = host_size(IN(IMAGE), 1);

  host_require_doubles(IN(CENTRES),
                       "Second input must be a full real double array",
                       "Second input has more than 2147483647 elements",
                       "Second input has a dimension above 2147483647");
  if (host_dimensions(IN(CENTRES)) != 2 || host_size(IN(CENTRES), 0) != 2)
    host_fail("Second input be (2 x N)");
  const int32_t N = host_size(IN(CENTRES), 1);

  host_require_doubles(IN(SHAPES), "Third input must be a full real double array",
                       "Third input has more than 2147483647 elements",
                       "Third input has a dimension above 2147483647");
  if (host_dimensions(IN(SHAPES)) != 2 || host_size(IN(SHAPES), 0) != 3 ||
      host_size(IN(SHAPES), 1) != N)
    host_fail("Third input be (3 x N)");

  int32_t Np = kDefaultPoints;
  if (nrhs > IN_POINTS) {
    const char* bad_count = "Fourth input must be a number from 0 to 2147483647";
    if (!host_is_real_number(IN(POINTS))) host_fail(bad_count);
    const double count = std::trunc(mxGetScalar(IN(POINTS)));
    if (!(count >= 0 && count <= INT32_MAX)) host_fail(bad_count);
    Np = static_cast<int32_t>(count);
  }

  int32_t Nx = kDefaultBins, Ny = kDefaultBins, Nz = kDefaultBins;
  if (nrhs > IN_E1)
    Nx = edge_bins(IN(E1), "Fifth input must be a full real double array",
                   "Fifth input has more than 2147483647 elements",
                   "Fifth input has a dimension above 2147483647",
                   "Fifth input be vector", "Fifth input be vector",
                   "Fifth input must be non-decreasing edges without NaN");
  if (nrhs > IN_E2)
    Ny = edge_bins(IN(E2), "Sixth input must be a full real double array",
                   "Sixth input has more than 2147483647 elements",
                   "Sixth input has a dimension above 2147483647",
                   "Sixth input be vector",
                   "Sixth input be (1 x (Nx + 1)) or ((Nx + 1)x1)",
                   "Sixth input must be non-decreasing edges without NaN");
  if (nrhs > IN_E3)
    Nz = edge_bins(IN(E3), "Seventh input must be a full real double array",
                   "Seventh input has more than 2147483647 elements",
                   "Seventh input has a dimension above 2147483647",
                   "Seven input be vector",
                   "Seven input be (1 x (Nx + 1)) or ((Nx + 1)x1)",
                   "Seventh input must be non-decreasing edges without NaN");

  const int64_t h = int64_t{Nx} * Ny * Nz;
  if (h > INT32_MAX)
    host_fail("Bin counts give more than 2147483647 histogram cells");
  if (h * N > INT32_MAX)
    host_fail("Histograms of all regions exceed 2147483647 values");
  // The point count sizes only the zero results, which are made only when
  // asked for: a call that takes the histograms alone is never refused, and
  // never slowed, for them.
  if (nlhs > OUT_STATE_ZEROS && int64_t{3} * Np * N > INT32_MAX)
    host_fail("Point count and regions exceed 2147483647 values");

  // Default edges are left to the host, which reclaims them after the call.
  const double* E1 = nrhs > IN_E1 ? mxGetPr(IN(E1)) : default_edges();
  const double* E2 = nrhs > IN_E2 ? mxGetPr(IN(E2)) : default_edges();
  const double* E3 = nrhs > IN_E3 ? mxGetPr(IN(E3)) : default_edges();

  int32_t* histogram_sizes = host_new_size_list(2);
  histogram_sizes[0] = static_cast<int32_t>(h);
  histogram_sizes[1] = N;
  OUT(HISTOGRAMS) = host_create_doubles(2, histogram_sizes);
  double* H = mxGetPr(OUT(HISTOGRAMS));

  if (nlhs > OUT_STATE_ZEROS) OUT(STATE_ZEROS) = zero_array(3, Np, N);
  if (nlhs > OUT_CENTRE_ZEROS) OUT(CENTRE_ZEROS) = zero_array(2, Np, N);

  ellipse_colour_histograms(mxGetPr(IN(IMAGE)), n, m, mxGetPr(IN(CENTRES)),
                            mxGetPr(IN(SHAPES)), N, E1, Nx, E2, Ny, E3, Nz, H);

  host_free(histogram_sizes);
}
