/*
 * Wraps the host's array, memory and error calls so that callers can work with int32_t counts. An
 * argument goes through one of the host_require_ functions first: they end the call by host_fail
 * unless its class and sizes fit, and the shape tests and size readers then narrow to int32_t
 * without testing again. New double arrays of a variable dimension count go through
 * create_doubles, which widens the sizes back to mwSize. Nothing is kept here between calls.
 */
#include "host.h"

#include <cstdlib>

namespace {

// mwSize is unsigned in MATLAB and signed in Octave; negative sizes never
// occur, and read as huge they are refused all the same.
template <typename Size>
bool fits_count(Size value) {
  return static_cast<unsigned long long>(value) <= INT32_MAX;
}

bool fits_counts(const mxArray* array) {
  const mwSize dimensions = mxGetNumberOfDimensions(array);
  // The count itself is tested too, because host_dimensions narrows it to int32_t later.
  if (!fits_count(dimensions)) return false;
  const mwSize* sizes = mxGetDimensions(array);
  for (mwSize k = 0; k < dimensions; ++k)
    if (!fits_count(sizes[k])) return false;
  return true;
}

// Refuses an array whose sizes do not fit 32-bit counts.
void require_counts(const mxArray* array, const HostDoublesRefusals& refusals) {
  // Both tests are needed: 65536 x 65536 has sizes that fit but 4294967296 elements, while 0 x
  // 3000000000 has no elements and is caught only by its second size.
  if (!fits_count(mxGetNumberOfElements(array))) host_fail(refusals.too_many);
  if (!fits_counts(array)) host_fail(refusals.too_wide);
}

// A new double array of the given dimension count whose size k is
// size_of(k). The host's allocator costs a good part of a small call: the
// sizes of an array of few dimensions go on the stack.
template <typename SizeOf>
mxArray* create_doubles(int32_t dimensions, SizeOf size_of) {
  constexpr int32_t kFew = 8;
  mwSize few[kFew] = {};
  mwSize* host_sizes =
      dimensions <= kFew
          ? few
          : static_cast<mwSize*>(mxMalloc(static_cast<size_t>(dimensions) * sizeof(mwSize)));
  for (int32_t k = 0; k < dimensions; ++k) host_sizes[k] = static_cast<mwSize>(size_of(k));
  mxArray* array = mxCreateNumericArray(dimensions, host_sizes, mxDOUBLE_CLASS, mxREAL);
  // Freed only now, as the creation call reads the sizes. The pointer comparison tells a block of
  // mxMalloc (more than 8 dimensions) from the stack buffer, which must not be freed.
  if (host_sizes != few) mxFree(host_sizes);
  return array;
}

}  // namespace

void host_fail(const HostRefusal& refusal) {
  // The text is passed through "%s", so a percent sign in it is not taken for a conversion.
  mexErrMsgIdAndTxt(refusal.identifier, "%s", refusal.text);
  std::abort();  // not reached: the host's error call ends the call
}

void host_require_doubles(const mxArray* array, const HostDoublesRefusals& refusals) {
  if (!mxIsDouble(array) || mxIsComplex(array) || mxIsSparse(array))
    host_fail(refusals.not_doubles);
  require_counts(array, refusals);
}

void host_require_doubles_or_uint8(const mxArray* array, const HostDoublesRefusals& refusals) {
  if (!(mxIsDouble(array) || mxIsUint8(array)) || mxIsComplex(array) || mxIsSparse(array))
    host_fail(refusals.not_doubles);
  require_counts(array, refusals);
}

bool host_is_uint8(const mxArray* array) { return mxIsUint8(array); }

const uint8_t* host_uint8_data(const mxArray* array) {
  return static_cast<const uint8_t*>(mxGetData(array));
}

bool host_is_real_number(const mxArray* array) {
  // Logical arrays are tested for by name because mxIsNumeric is false for them. More than one
  // element is accepted.
  return (mxIsNumeric(array) || mxIsLogical(array)) && !mxIsComplex(array) &&
         !mxIsSparse(array) && mxGetNumberOfElements(array) > 0;
}

bool host_is_matrix(const mxArray* array) { return host_dimensions(array) == 2; }

bool host_is_matrix_of_rows(const mxArray* array, int32_t rows) {
  return host_is_matrix(array) && host_size(array, 0) == rows;
}

bool host_is_matrix_of(const mxArray* array, int32_t rows, int32_t columns) {
  return host_is_matrix_of_rows(array, rows) && host_size(array, 1) == columns;
}

void host_require_doubles_of(const mxArray* array, int32_t rows, int32_t columns,
                             const HostDoublesRefusals& refusals, const HostRefusal& shape) {
  host_require_doubles(array, refusals);
  // The shape comes second because host_size narrows sizes that host_require_doubles must have
  // accepted.
  if (!host_is_matrix_of(array, rows, columns)) host_fail(shape);
}

bool host_is_vector(const mxArray* array) {
  const int32_t rows = host_rows(array), columns = host_columns(array);
  // A 1 x 3 x 4 array counts as 1 x 12 and passes; 0 x 5 does not, as neither count is 1.
  return rows == 1 || columns == 1 || (rows == 0 && columns == 0);
}

int32_t host_length(const mxArray* array) {
  const int32_t rows = host_rows(array), columns = host_columns(array);
  if (rows == 0 || columns == 0) return 0;
  return rows > columns ? rows : columns;
}

bool host_is_matrix_of_length(const mxArray* array, int32_t length) {
  if (!host_is_matrix(array)) return false;
  const int32_t rows = host_size(array, 0), columns = host_size(array, 1);
  // The larger size alone would let 0 x 5 pass for length 5; its product 0 refuses it.
  return (rows > columns ? rows : columns) == length &&
         int64_t{rows} * columns >= length;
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
    // Holding the product after each factor keeps the next one within 64 bits, as both factors are
    // then at most INT32_MAX. 70000 x 70000 gives 4900000000, held to 2147483647; a later size of
    // 0 still brings the count to 0.
    if (columns > INT32_MAX) columns = INT32_MAX;
  }
  return static_cast<int32_t>(columns);
}

double* host_new_doubles(int32_t count) {
  // The count must not be negative: the cast would turn it into a huge size.
  return static_cast<double*>(
      mxMalloc(static_cast<size_t>(count) * sizeof(double)));
}

int32_t* host_new_int32s(int32_t count) {
  return static_cast<int32_t*>(
      mxMalloc(static_cast<size_t>(count) * sizeof(int32_t)));
}

mxArray* host_create_doubles(int32_t dimensions, const int32_t* sizes) {
  return create_doubles(dimensions, [sizes](int32_t k) { return sizes[k]; });
}

mxArray* host_create_doubles_like(const mxArray* source, int32_t first, int32_t second) {
  const mwSize* sizes = mxGetDimensions(source);
  return create_doubles(host_dimensions(source), [=](int32_t k) -> mwSize {
    // A 4 x 5 x 3 source with first 2 and second 7 gives 2 x 7 x 3.
    return k == 0 ? first : k == 1 ? second : sizes[k];
  });
}

mxArray* host_create_matrix(int32_t rows, int32_t columns) {
  return mxCreateDoubleMatrix(rows, columns, mxREAL);
}

mxArray* host_create_uint8_row(int32_t count) {
  const mwSize sizes[2] = {1, static_cast<mwSize>(count)};
  return mxCreateNumericArray(2, sizes, mxUINT8_CLASS, mxREAL);
}

uint8_t* host_uint8_elements(mxArray* array) { return static_cast<uint8_t*>(mxGetData(array)); }

void host_free(void* block) { mxFree(block); }

void host_at_exit(void (*handler)()) { mexAtExit(handler); }
