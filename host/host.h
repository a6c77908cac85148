// The entry points' view of the host: the host's own extension interface
// (mex.h, from Octave, MATLAB or the test host), with sizes turned into
// 32-bit signed counts, named tests of argument shapes, and refusals that
// carry an identifier. This is the only code that includes mex.h.
#ifndef COLOURPF_HOST_H
#define COLOURPF_HOST_H

#include <cstdint>

#include "mex.h"

// Marks the definition of mexFunction, the one symbol a module exports.
#if defined(_WIN32)
#define HOST_ENTRY extern "C" __declspec(dllexport)
#else
#define HOST_ENTRY extern "C" __attribute__((visibility("default")))
#endif

// Arguments and results by name, from an entry's enums of positions:
// IN(IMAGE) is prhs[IN_IMAGE] and OUT(HISTOGRAMS) is plhs[OUT_HISTOGRAMS].
#define IN(name) prhs[IN_##name]
#define OUT(name) plhs[OUT_##name]

// One refusal: the identifier the host reports with it (colourpf:module:what)
// and its fixed text.
struct HostRefusal {
  const char* identifier;
  const char* text;
};

// The refusals of an argument that must be a full real double array whose
// sizes fit 32-bit counts: not full real double; more than INT32_MAX
// elements; fewer, but a dimension count or a size past INT32_MAX (an empty
// array can have such a size).
struct HostDoublesRefusals {
  HostRefusal not_doubles, too_many, too_wide;
};

// The three refusals of the argument NAME ("First input", "p", ...), their
// identifiers PREFIX WHAT "Type", "Elements" and "Size" (PREFIX as
// "colourpf:tintoval:", WHAT as "image"): every entry words them the same.
#define HOST_DOUBLES_REFUSALS(prefix, what, name)                              \
  HostDoublesRefusals {                                                         \
    {prefix what "Type", name " must be a full real double array"},             \
        {prefix what "Elements", name " has more than 2147483647 elements"},    \
        {prefix what "Size", name " has a dimension above 2147483647"}          \
  }

// Hands the refusal to the host's error call, which ends the call.
[[noreturn]] void host_fail(const HostRefusal& refusal);

// Refuses, with the matching refusal, an array that is not full real double
// or whose sizes do not fit 32-bit counts.
void host_require_doubles(const mxArray* array, const HostDoublesRefusals& refusals);

// As host_require_doubles, but a full real uint8 array is accepted too
// (not_doubles then refuses an array that is neither).
void host_require_doubles_or_uint8(const mxArray* array, const HostDoublesRefusals& refusals);

// True for a uint8 array; with host_require_doubles_or_uint8 passed, a full
// real one (else a full real double one).
bool host_is_uint8(const mxArray* array);

// The elements of a full real uint8 array, in storage order.
const uint8_t* host_uint8_data(const mxArray* array);

// True for a full (not sparse), real numeric or logical array of at least
// one element, whose first value mxGetScalar reads.
bool host_is_real_number(const mxArray* array);

// The tests below are for arrays that host_require_doubles or
// host_require_doubles_or_uint8 accepts.

// True for an array of exactly two dimensions.
bool host_is_matrix(const mxArray* array);

// True for a two-dimensional array of the given rows (and any columns), or
// of the given rows and columns.
bool host_is_matrix_of_rows(const mxArray* array, int32_t rows);
bool host_is_matrix_of(const mxArray* array, int32_t rows, int32_t columns);

// Refuses an array that host_require_doubles refuses, with its refusals,
// and else one that is not a rows x columns matrix, with shape.
void host_require_doubles_of(const mxArray* array, int32_t rows, int32_t columns,
                             const HostDoublesRefusals& refusals, const HostRefusal& shape);

// True for a row (1 x n), a column (n x 1) or 0 x 0, judged by the row
// count and the column count of host_rows and host_columns.
bool host_is_vector(const mxArray* array);

// The length of a vector that host_is_vector accepts: its element count,
// so 0 for 1 x 0, 0 x 1 and 0 x 0, else its larger size.
int32_t host_length(const mxArray* array);

// True for a two-dimensional array whose larger size is length and that
// holds at least length values: a row or a column of length, or any matrix
// that holds them.
bool host_is_matrix_of_length(const mxArray* array, int32_t length);

// The dimension count and the size of dimension k (from 0); sizes past the
// last dimension are 1.
int32_t host_dimensions(const mxArray* array);
int32_t host_size(const mxArray* array, int32_t k);

// The row count (mxGetM) and the column count (mxGetN: the product of the
// sizes after the first). An array without elements may have more columns
// than a 32-bit count holds: the count then stops at INT32_MAX.
int32_t host_rows(const mxArray* array);
int32_t host_columns(const mxArray* array);

// A scratch block of count doubles from the host's allocator; the byte
// count is formed in 64 bits.
double* host_new_doubles(int32_t count);

// The same for count 32-bit integers.
int32_t* host_new_int32s(int32_t count);

// A new real double array of the given sizes, every value 0.
mxArray* host_create_doubles(int32_t dimensions, const int32_t* sizes);

// A new real double array of the sizes of source with the first two
// replaced by first and second, every value 0.
mxArray* host_create_doubles_like(const mxArray* source, int32_t first, int32_t second);

// A new real rows x columns double matrix, every value 0.
mxArray* host_create_matrix(int32_t rows, int32_t columns);

// A new 1 x count uint8 row, every value 0, and its elements.
mxArray* host_create_uint8_row(int32_t count);
uint8_t* host_uint8_elements(mxArray* array);

// Returns a block from the host's allocator.
void host_free(void* block);

// Has the host call handler when it unloads the module (clear in Octave),
// in place of any handler named before.
void host_at_exit(void (*handler)());

#endif
