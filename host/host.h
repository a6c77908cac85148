// The entry points' view of the host: the host's own extension interface
// (mex.h, from Octave, MATLAB or the test host), with sizes turned into
// 32-bit signed counts. This is the only code that includes mex.h.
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

// True for a full (not sparse), real, double array.
bool host_is_real_double(const mxArray* array);

// True for a full (not sparse), real numeric or logical array of at least
// one element, whose first value mxGetScalar reads.
bool host_is_real_number(const mxArray* array);

// True when the array's dimension count, each of its sizes and its element
// count all fit a 32-bit signed count.
bool host_fits_counts(const mxArray* array);

// Refuses, with the first message, an array that is not full, real double,
// with the second one of more than INT32_MAX elements and, with the third,
// one of fewer whose dimension count or a size passes INT32_MAX (an empty
// array can have such a size).
void host_require_doubles(const mxArray* array, const char* not_doubles,
                          const char* too_many, const char* too_wide);

// The dimension count and the size of dimension k (from 0) of an array that
// host_fits_counts accepts; sizes past the last dimension are 1.
int32_t host_dimensions(const mxArray* array);
int32_t host_size(const mxArray* array, int32_t k);

// The row count (mxGetM) and the column count (mxGetN: the product of the
// sizes after the first) of an array that host_fits_counts accepts. An
// array without elements may have more columns than a 32-bit count holds:
// the count then stops at INT32_MAX.
int32_t host_rows(const mxArray* array);
int32_t host_columns(const mxArray* array);

// A size list of count 32-bit sizes from the host's allocator.
int32_t* host_new_size_list(int32_t count);

// A scratch block of count doubles from the host's allocator; the byte
// count is formed in 64 bits.
double* host_new_doubles(int32_t count);

// A new real double array of the given sizes, every value 0.
mxArray* host_create_doubles(int32_t dimensions, const int32_t* sizes);

// A new real rows x columns double matrix, every value 0.
mxArray* host_create_matrix(int32_t rows, int32_t columns);

// Returns a block from the host's allocator.
void host_free(void* block);

// Hands the message to the host's error call, which ends the call.
[[noreturn]] void host_fail(const char* message);

#endif
