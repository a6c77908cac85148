#include "host.h"

#include <cstdlib>

namespace {

// mwSize is unsigned in MATLAB and signed in Octave; negative sizes never
// occur, and read as huge they are refused all the same.
template <typename Size>
bool fits_count(Size value) {
  return static_cast<unsigned long long>(value) <= INT32_MAX;
}

}  // namespace

bool host_is_real_double(const mxArray* array) {
  return mxIsDouble(array) && !mxIsComplex(array) && !mxIsSparse(array);
}

bool host_is_real_number(const mxArray* array) {
  return (mxIsNumeric(array) || mxIsLogical(array)) && !mxIsComplex(array) &&
         !mxIsSparse(array) && mxGetNumberOfElements(array) > 0;
}

bool host_fits_counts(const mxArray* array) {
  const mwSize dimensions = mxGetNumberOfDimensions(array);
  if (!fits_count(dimensions) || !fits_count(mxGetNumberOfElements(array)))
    return false;
  const mwSize* sizes = mxGetDimensions(array);
  for (mwSize k = 0; k < dimensions; ++k)
    if (!fits_count(sizes[k])) return false;
  return true;
}

void host_require_doubles(const mxArray* array, const char* not_doubles,
                          const char* too_many, const char* too_wide) {
  if (!host_is_real_double(array)) host_fail(not_doubles);
  if (!fits_count(mxGetNumberOfElements(array))) host_fail(too_many);
  if (!host_fits_counts(array)) host_fail(too_wide);
}

int32_t host_dimensions(const mxArray* array) {
  return static_cast<int32_t>(mxGetNumberOfDimensions(array));
}

int32_t host_size(const mxArray* array, int32_t k) {
  if (k >= host_dimensions(array)) return 1;
  return static_cast<int32_t>(mxGetDimensions(array)[k]);
}

int32_t host_rows(const mxArray* array) {
  return static_cast<int32_t>(mxGetM(array));
}

int32_t host_columns(const mxArray* array) {
  const mwSize dimensions = mxGetNumberOfDimensions(array);
  const mwSize* sizes = mxGetDimensions(array);
  int64_t columns = 1;
  for (mwSize k = 1; k < dimensions; ++k) {
    columns *= static_cast<int64_t>(sizes[k]);
    if (columns > INT32_MAX) columns = INT32_MAX;
  }
  return static_cast<int32_t>(columns);
}

int32_t* host_new_size_list(int32_t count) {
  return static_cast<int32_t*>(
      mxMalloc(static_cast<size_t>(count) * sizeof(int32_t)));
}

double* host_new_doubles(int32_t count) {
  return static_cast<double*>(
      mxMalloc(static_cast<size_t>(count) * sizeof(double)));
}

mxArray* host_create_doubles(int32_t dimensions, const int32_t* sizes) {
  // The host's allocator costs a good part of a small call: the sizes of an
  // array of few dimensions go on the stack.
  mwSize few[8] = {};
  mwSize* host_sizes =
      dimensions <= 8 ? few
                      : static_cast<mwSize*>(mxMalloc(
                            static_cast<size_t>(dimensions) * sizeof(mwSize)));
  for (int32_t k = 0; k < dimensions; ++k) host_sizes[k] = sizes[k];
  mxArray* array =
      mxCreateNumericArray(dimensions, host_sizes, mxDOUBLE_CLASS, mxREAL);
  if (host_sizes != few) mxFree(host_sizes);
  return array;
}

mxArray* host_create_matrix(int32_t rows, int32_t columns) {
  return mxCreateDoubleMatrix(rows, columns, mxREAL);
}

void host_free(void* block) { mxFree(block); }

void host_fail(const char* message) {
  mexErrMsgTxt(message);
  std::abort();  // not reached: the host's error call ends the call
}
