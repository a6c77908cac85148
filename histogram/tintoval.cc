// H = tintoval(img, centres, shapes, Np, E1, E2, E3): kernel-weighted colour
// histograms of elliptical regions (see tintoval.m).
#include <cmath>
#include <cstdint>

#include "common/threads.h"
#include "histogram/ellipse_colour_histograms.h"
#include "host/host.h"

namespace {

enum { IN_IMAGE, IN_CENTRES, IN_SHAPES, IN_POINTS, IN_E1, IN_E2, IN_E3 };
enum { OUT_HISTOGRAMS, OUT_STATE_ZEROS, OUT_CENTRE_ZEROS };

constexpr int32_t kDefaultPoints = 100;
constexpr int32_t kDefaultBins = 8;
constexpr double kDefaultStep = 32;  // 0, 32, ..., 256 fits pixel values 0..255

// The refusals. Callers match these texts word for word, so they are the
// module's fixed interface and stay as they are, odd ones included
// ("Second input be (2 x N)", "Seven input be vector").
#define PREFIX "colourpf:tintoval:"
#define REFUSAL(what, text) {PREFIX what, text}
#define DOUBLES(what, name) HOST_DOUBLES_REFUSALS(PREFIX, what, name)

const HostRefusal kTooFewInputs = REFUSAL("inputCount", "At least 3 inputs are required");

const HostDoublesRefusals kImageDoubles = DOUBLES("image", "First input");
const HostRefusal kImageShape =
    REFUSAL("imageShape", "First input must at least a Matrix (n x m x 3)");

const HostDoublesRefusals kCentresDoubles = DOUBLES("centres", "Second input");
const HostRefusal kCentresShape = REFUSAL("centresShape", "Second input be (2 x N)");

const HostDoublesRefusals kShapesDoubles = DOUBLES("shapes", "Third input");
const HostRefusal kShapesShape = REFUSAL("shapesShape", "Third input be (3 x N)");

const HostRefusal kPointCount =
    REFUSAL("pointCount", "Fourth input must be a number from 0 to 2147483647");

struct EdgeRefusals {
  HostDoublesRefusals doubles;
  HostRefusal not_matrix, not_vector, not_ascending;
};

const EdgeRefusals kEdges[3] = {
    {DOUBLES("edges1", "Fifth input"),
     REFUSAL("edges1Shape", "Fifth input be vector"),
     REFUSAL("edges1Shape", "Fifth input be vector"),
     REFUSAL("edges1Order", "Fifth input must be non-decreasing edges without NaN")},
    {DOUBLES("edges2", "Sixth input"),
     REFUSAL("edges2Dimensions", "Sixth input be vector"),
     REFUSAL("edges2Shape", "Sixth input be (1 x (Nx + 1)) or ((Nx + 1)x1)"),
     REFUSAL("edges2Order", "Sixth input must be non-decreasing edges without NaN")},
    {DOUBLES("edges3", "Seventh input"),
     REFUSAL("edges3Dimensions", "Seven input be vector"),
     REFUSAL("edges3Shape", "Seven input be (1 x (Nx + 1)) or ((Nx + 1)x1)"),
     REFUSAL("edges3Order", "Seventh input must be non-decreasing edges without NaN")},
};

const HostRefusal kTooManyCells =
    REFUSAL("binCells", "Bin counts give more than 2147483647 histogram cells");
const HostRefusal kTooManyValues =
    REFUSAL("histogramValues", "Histograms of all regions exceed 2147483647 values");
const HostRefusal kTooManyZeros =
    REFUSAL("zeroValues", "Point count and regions exceed 2147483647 values");

#undef DOUBLES
#undef REFUSAL
#undef PREFIX

// The point count: the first value of any full real number, truncated.
int32_t point_count(const mxArray* count) {
  if (!host_is_real_number(count)) host_fail(kPointCount);
  const double whole = std::trunc(mxGetScalar(count));
  if (!(whole >= 0 && whole <= INT32_MAX)) host_fail(kPointCount);
  return static_cast<int32_t>(whole);
}

// Bin count of an edge argument: a row or column of at least two edges,
// without NaN and with no pair E(k+1) < E(k), as bins E(k) <= z < E(k+1)
// need.
int32_t edge_bins(const mxArray* edges, const EdgeRefusals& refusals) {
  host_require_doubles(edges, refusals.doubles);
  if (!host_is_matrix(edges)) host_fail(refusals.not_matrix);
  if (!host_is_vector(edges) || host_length(edges) < 2) host_fail(refusals.not_vector);
  const int32_t bins = host_length(edges) - 1;
  const double* E = mxGetPr(edges);
  for (int32_t k = 0; k < bins; ++k)
    if (!(E[k] <= E[k + 1])) host_fail(refusals.not_ascending);
  return bins;
}

const double* default_edges() {
  double* edges = host_new_doubles(kDefaultBins + 1);
  for (int32_t k = 0; k <= kDefaultBins; ++k) edges[k] = k * kDefaultStep;
  return edges;
}

// A new rows x Np x N array of zeros.
mxArray* zero_array(int32_t rows, int32_t Np, int32_t N) {
  const int32_t sizes[3] = {rows, Np, N};
  return host_create_doubles(3, sizes);
}

}  // namespace

HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs < 3) host_fail(kTooFewInputs);

  host_require_doubles(IN(IMAGE), kImageDoubles);
  if (host_dimensions(IN(IMAGE)) != 3 || host_size(IN(IMAGE), 2) < 3) host_fail(kImageShape);
  const int32_t n = host_size(IN(IMAGE), 0), m = host_size(IN(IMAGE), 1);

  host_require_doubles(IN(CENTRES), kCentresDoubles);
  if (!host_is_matrix_of_rows(IN(CENTRES), 2)) host_fail(kCentresShape);
  const int32_t N = host_size(IN(CENTRES), 1);

  host_require_doubles_of(IN(SHAPES), 3, N, kShapesDoubles, kShapesShape);

  const int32_t Np = nrhs > IN_POINTS ? point_count(IN(POINTS)) : kDefaultPoints;
  const int32_t Nx = nrhs > IN_E1 ? edge_bins(IN(E1), kEdges[0]) : kDefaultBins;
  const int32_t Ny = nrhs > IN_E2 ? edge_bins(IN(E2), kEdges[1]) : kDefaultBins;
  const int32_t Nz = nrhs > IN_E3 ? edge_bins(IN(E3), kEdges[2]) : kDefaultBins;

  const int64_t h = int64_t{Nx} * Ny * Nz;
  if (h > INT32_MAX) host_fail(kTooManyCells);
  if (h * N > INT32_MAX) host_fail(kTooManyValues);
  // The point count sizes only the zero results, which are made only when
  // asked for: a call that takes the histograms alone is never refused, and
  // never slowed, for them.
  if (nlhs > OUT_STATE_ZEROS && int64_t{3} * Np * N > INT32_MAX) host_fail(kTooManyZeros);

  // Default edges are left to the host, which reclaims them after the call.
  const double* E1 = nrhs > IN_E1 ? mxGetPr(IN(E1)) : default_edges();
  const double* E2 = nrhs > IN_E2 ? mxGetPr(IN(E2)) : default_edges();
  const double* E3 = nrhs > IN_E3 ? mxGetPr(IN(E3)) : default_edges();

  const int32_t histogram_sizes[2] = {static_cast<int32_t>(h), N};
  OUT(HISTOGRAMS) = host_create_doubles(2, histogram_sizes);
  if (nlhs > OUT_STATE_ZEROS) OUT(STATE_ZEROS) = zero_array(3, Np, N);
  if (nlhs > OUT_CENTRE_ZEROS) OUT(CENTRE_ZEROS) = zero_array(2, Np, N);

  host_at_exit(release_worker_threads);
  ellipse_colour_histograms(mxGetPr(IN(IMAGE)), n, m, mxGetPr(IN(CENTRES)),
                            mxGetPr(IN(SHAPES)), N, E1, Nx, E2, Ny, E3, Nz,
                            mxGetPr(OUT(HISTOGRAMS)), kConfiguredThreads);
}
