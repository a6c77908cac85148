// An in-process host for testing entry points: it builds argument arrays,
// calls mexFunction, turns the error call into an exception, records every
// block and array, and reclaims what the entry left, as a real host does.
#ifndef COLOURPF_TEST_HOST_H
#define COLOURPF_TEST_HOST_H

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mex.h"

struct mxArray_tag {
  mxClassID class_id = mxDOUBLE_CLASS;
  bool complex = false;
  bool sparse = false;
  std::vector<mwSize> sizes;
  std::vector<double> values;  // every class keeps its elements as doubles
  // A uint8 array's values as bytes, copied from values when mxGetData
  // hands them out; the call checks afterwards that they are unchanged.
  std::vector<unsigned char> bytes;
  bool has_storage = true;     // false for arrays too large to hold here
};

namespace testhost {

using Array = std::unique_ptr<mxArray>;

// A double array of the given sizes; values in storage order, zeros where
// none are given.
Array doubles(std::vector<mwSize> sizes, std::vector<double> values = {});

// An array of any class, kind and sizes, holding zeros.
Array array(mxClassID class_id, std::vector<mwSize> sizes,
            bool complex = false, bool sparse = false);

// A double array whose sizes alone exist: reading its data is a misuse.
Array unstored(std::vector<mwSize> sizes);

// What the host saw of one call.
struct Call {
  std::string error;           // the error call's message; empty if none
  std::string identifier;      // and its identifier
  std::vector<Array> results;  // the max(1, nlhs) result slots
  int blocks_allocated = 0;    // mxMalloc calls
  int blocks_freed = 0;        // mxFree calls by the entry
  int blocks_reclaimed = 0;    // blocks left for the host to reclaim
  int arrays_created = 0;
  int arrays_reclaimed = 0;    // created but stored in no slot
  bool slots_overrun = false;  // a slot past max(1, nlhs) was written
  bool arguments_changed = false;

  // The call allocated and created nothing and left its arguments as they
  // were, as a refused call must.
  bool left_nothing() const {
    return blocks_allocated == 0 && arrays_created == 0 && !arguments_changed;
  }
};

// Calls mexFunction with nlhs results requested and the given arguments.
Call call(int nlhs, const std::vector<const mxArray*>& arguments);

// Unloads the module as the host's clear does: calls the handler it named
// with mexAtExit, if any (then true), and forgets it.
bool clear_module();

// Misuse of the interface by an entry (mxGetPr on a non-double array,
// mxGetData on a class other than double or uint8,
// freeing a block twice): a fault of the entry, not a refusal.
struct Misuse : std::logic_error {
  using std::logic_error::logic_error;
};

std::vector<mwSize> sizes(const mxArray& array);
const std::vector<double>& values(const mxArray& array);

}  // namespace testhost

#endif
