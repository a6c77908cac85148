// The extension interface as the test host provides it: just the array,
// memory and error calls that the entry points use.
#ifndef COLOURPF_TESTHOST_MEX_H
#define COLOURPF_TESTHOST_MEX_H

#include <cstddef>

typedef std::size_t mwSize;
typedef struct mxArray_tag mxArray;

typedef enum {
  mxUNKNOWN_CLASS = 0,
  mxCELL_CLASS,
  mxSTRUCT_CLASS,
  mxLOGICAL_CLASS,
  mxCHAR_CLASS,
  mxVOID_CLASS,
  mxDOUBLE_CLASS,
  mxSINGLE_CLASS,
  mxINT8_CLASS,
  mxUINT8_CLASS,
  mxINT16_CLASS,
  mxUINT16_CLASS,
  mxINT32_CLASS,
  mxUINT32_CLASS,
  mxINT64_CLASS,
  mxUINT64_CLASS,
  mxFUNCTION_CLASS
} mxClassID;

typedef enum { mxREAL = 0, mxCOMPLEX } mxComplexity;

extern "C" {
void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

bool mxIsDouble(const mxArray* array);
bool mxIsComplex(const mxArray* array);
bool mxIsSparse(const mxArray* array);
bool mxIsNumeric(const mxArray* array);
bool mxIsLogical(const mxArray* array);
bool mxIsUint8(const mxArray* array);
std::size_t mxGetNumberOfElements(const mxArray* array);
mwSize mxGetNumberOfDimensions(const mxArray* array);
const mwSize* mxGetDimensions(const mxArray* array);
std::size_t mxGetM(const mxArray* array);
double* mxGetPr(const mxArray* array);
// The first element of a full numeric array, in its class's own type.
void* mxGetData(const mxArray* array);
double mxGetScalar(const mxArray* array);
mxArray* mxCreateNumericArray(mwSize dimensions, const mwSize* sizes,
                              mxClassID class_id, mxComplexity complexity);
mxArray* mxCreateDoubleMatrix(mwSize rows, mwSize columns,
                              mxComplexity complexity);
void* mxMalloc(std::size_t bytes);
void mxFree(void* block);
// Formats the message as printf does and ends the call with it and the
// identifier.
void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...);
int mexAtExit(void (*handler)(void));
// Declared for the entries that call the host's own functions; the test
// host has no interpreter and does not provide them.
mxArray* mxCreateDoubleScalar(double value);
mxArray* mxCreateString(const char* text);
void mxDestroyArray(mxArray* array);
void mexMakeArrayPersistent(mxArray* array);
int mexCallMATLAB(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[], const char* name);
}

#endif
