/*
 * Runs mexFunction in this process against its own small implementation of the mx and mex calls.
 * call() sets up a fresh ledger, the extern "C" functions enter in it the blocks and arrays they
 * hand out, and what is still entered when the entry has returned or been refused is freed and
 * counted. Elements are kept as doubles, and uint8 bytes exist beside them only from mxGetData
 * until the call's end. The ledger is shared by the whole process, so calls cannot overlap or
 * nest.
 */
#include "test_host.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numeric>
#include <set>

namespace {

// Thrown by mexErrMsgIdAndTxt and caught in call(), so a refusal unwinds the entry's frames. It
// has no base class, so a handler for std::exception does not catch it.
struct Refusal {
  std::string identifier, message;
};

// Holds what has been handed out and not yet freed or returned; the sets let an erase tell whether
// a pointer is one of them.
struct Ledger {
  std::set<void*> blocks;
  std::set<mxArray*> arrays;
  testhost::Call* call = nullptr;
};

Ledger ledger;

// The handler the module named with mexAtExit; it outlives calls, as in a
// real host, until the module is cleared.
void (*exit_handler)() = nullptr;

testhost::Call& current() {
  if (!ledger.call) throw testhost::Misuse("host call outside mexFunction");
  return *ledger.call;
}

std::size_t element_count(const std::vector<mwSize>& sizes) {
  // The std::size_t start value also sets the type of the running product; a plain 1 would
  // multiply in int. No sizes at all would give 1.
  return std::accumulate(sizes.begin(), sizes.end(), std::size_t{1},
                         std::multiplies<std::size_t>());
}

// The host keeps at least two sizes and drops trailing ones past the second.
std::vector<mwSize> normalised(std::vector<mwSize> sizes) {
  while (sizes.size() < 2) sizes.push_back(sizes.empty() ? 0 : 1);
  while (sizes.size() > 2 && sizes.back() == 1) sizes.pop_back();
  // For example {3} becomes 3 x 1, {2, 3, 1, 1} becomes 2 x 3, and {2, 3, 1, 4} stays as it is
  // because its 1 is not trailing.
  return sizes;
}

mxArray* created(testhost::Array array) {
  mxArray* raw = array.release();
  // From here the ledger owns the array, until call() moves it to a result slot or deletes it.
  ledger.arrays.insert(raw);
  ++current().arrays_created;
  return raw;
}

}  // namespace

namespace testhost {

Array doubles(std::vector<mwSize> sizes, std::vector<double> values) {
  Array a = array(mxDOUBLE_CLASS, std::move(sizes));
  // Tested before the copy, which would otherwise write past the end of the elements.
  if (values.size() > a->values.size())
    throw std::invalid_argument("more values than elements");
  std::copy(values.begin(), values.end(), a->values.begin());
  return a;
}

Array array(mxClassID class_id, std::vector<mwSize> sizes, bool complex,
            bool sparse) {
  Array a(new mxArray);
  a->class_id = class_id;
  a->complex = complex;
  a->sparse = sparse;
  a->sizes = normalised(std::move(sizes));
  a->values.assign(element_count(a->sizes), 0.0);
  return a;
}

// The values stay empty, so 65536 x 65536 costs no memory, while mxGetNumberOfElements still
// reports the product of the sizes.
Array unstored(std::vector<mwSize> sizes) {
  Array a(new mxArray);
  a->sizes = normalised(std::move(sizes));
  a->has_storage = false;
  return a;
}

Call call(int nlhs, const std::vector<const mxArray*>& arguments) {
  Call result;
  std::vector<std::vector<double>> before;
  for (const mxArray* a : arguments) before.push_back(a->values);

  // An entry may set plhs[0] even when nlhs is 0, hence at least one slot. The guard slots behind
  // them start null and reveal a write too far: with nlhs 2, one to plhs[2] through plhs[5].
  const int slots = std::max(1, nlhs);
  const int guard = 4;
  std::vector<mxArray*> plhs(slots + guard, nullptr);
  ledger = Ledger{};
  ledger.call = &result;
  try {
    mexFunction(nlhs, plhs.data(), static_cast<int>(arguments.size()),
                const_cast<const mxArray**>(arguments.data()));
  } catch (const Refusal& refusal) {
    result.error = refusal.message;
    result.identifier = refusal.identifier;
  }
  ledger.call = nullptr;

  for (int k = slots; k < slots + guard; ++k)
    if (plhs[k]) result.slots_overrun = true;
  // A refused call returns nothing; a result stored in no slot is reclaimed.
  for (int k = 0; k < slots; ++k) {
    mxArray* stored = result.error.empty() ? plhs[k] : nullptr;
    // The erase accepts only arrays created in this call and keeps the loop below from deleting
    // them. An array stored in two slots is handed over once, and the second slot reads as null.
    if (stored && ledger.arrays.erase(stored)) {
      // A uint8 result's bytes, as the entry wrote them, become its values.
      if (!stored->bytes.empty()) {
        stored->values.assign(stored->bytes.begin(), stored->bytes.end());
        stored->bytes.clear();
      }
      result.results.emplace_back(stored);
    } else {
      result.results.emplace_back(nullptr);
    }
  }
  // This includes arrays that were stored only in a guard slot.
  for (mxArray* left : ledger.arrays) {
    delete left;
    ++result.arrays_reclaimed;
  }
  for (void* left : ledger.blocks) {
    std::free(left);
    ++result.blocks_reclaimed;
  }
  ledger = Ledger{};
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const mxArray* a = arguments[k];
    // Comparing bytes rather than values lets an untouched NaN count as unchanged and a 0 turned
    // into -0 as changed.
    if (!before[k].empty() &&
        std::memcmp(a->values.data(), before[k].data(),
                    before[k].size() * sizeof(double)) != 0)
      result.arguments_changed = true;
    // With no bytes handed out the range is empty and the test passes.
    if (!std::equal(a->bytes.begin(), a->bytes.end(), a->values.begin()))
      result.arguments_changed = true;
    // Dropped so that the next call copies afresh from the values.
    const_cast<mxArray*>(a)->bytes.clear();
  }
  return result;
}

bool clear_module() {
  void (*handler)() = exit_handler;
  // Forgotten before it runs, so that a second clear does not call it again.
  exit_handler = nullptr;
  if (handler) handler();
  return handler != nullptr;
}

std::vector<mwSize> sizes(const mxArray& array) { return array.sizes; }

const std::vector<double>& values(const mxArray& array) {
  return array.values;
}

}  // namespace testhost

extern "C" {

bool mxIsDouble(const mxArray* a) { return a->class_id == mxDOUBLE_CLASS; }
bool mxIsComplex(const mxArray* a) { return a->complex; }
bool mxIsSparse(const mxArray* a) { return a->sparse; }

bool mxIsNumeric(const mxArray* a) {
  // Relies on the order of mxClassID: the numeric classes stand together from double to uint64,
  // with logical and char before them.
  return a->class_id >= mxDOUBLE_CLASS && a->class_id <= mxUINT64_CLASS;
}

bool mxIsLogical(const mxArray* a) { return a->class_id == mxLOGICAL_CLASS; }
bool mxIsUint8(const mxArray* a) { return a->class_id == mxUINT8_CLASS; }

std::size_t mxGetNumberOfElements(const mxArray* a) {
  return element_count(a->sizes);
}

mwSize mxGetNumberOfDimensions(const mxArray* a) { return a->sizes.size(); }
const mwSize* mxGetDimensions(const mxArray* a) { return a->sizes.data(); }
// A first size exists because normalised leaves at least two.
std::size_t mxGetM(const mxArray* a) { return a->sizes[0]; }

double* mxGetPr(const mxArray* a) {
  if (a->class_id != mxDOUBLE_CLASS || a->sparse)
    throw testhost::Misuse("mxGetPr on an array that is not full double");
  if (!a->has_storage) throw testhost::Misuse("mxGetPr on an unstored array");
  // The pointer is writable even for an argument, which is why call() compares the arguments
  // afterwards.
  return const_cast<double*>(a->values.data());
}

void* mxGetData(const mxArray* a) {
  if (a->sparse) throw testhost::Misuse("mxGetData on a sparse array");
  if (!a->has_storage) throw testhost::Misuse("mxGetData on an unstored array");
  if (a->class_id == mxDOUBLE_CLASS) return const_cast<double*>(a->values.data());
  if (a->class_id != mxUINT8_CLASS)
    throw testhost::Misuse("mxGetData on an array of a class other than double or uint8");
  // One copy a call, so that every pointer handed out stays valid.
  mxArray* stored = const_cast<mxArray*>(a);
  // The sizes differ only before the first request for a non-empty array; later requests return
  // the same block, with anything the entry wrote in it.
  if (stored->bytes.size() != a->values.size()) {
    for (const double value : a->values)
      if (!(value >= 0 && value <= 255 && value == std::floor(value)))
        throw std::invalid_argument("a uint8 array holds a value that is not a byte");
    stored->bytes.assign(a->values.begin(), a->values.end());
  }
  return stored->bytes.data();
}

double mxGetScalar(const mxArray* a) {
  if (!a->has_storage) throw testhost::Misuse("mxGetScalar on an unstored array");
  return a->values.empty() ? 0.0 : a->values[0];
}

mxArray* mxCreateNumericArray(mwSize dimensions, const mwSize* sizes,
                              mxClassID class_id, mxComplexity complexity) {
  return created(testhost::array(
      class_id, std::vector<mwSize>(sizes, sizes + dimensions),
      complexity == mxCOMPLEX));
}

mxArray* mxCreateDoubleMatrix(mwSize rows, mwSize columns,
                              mxComplexity complexity) {
  return created(testhost::array(mxDOUBLE_CLASS, {rows, columns},
                                 complexity == mxCOMPLEX));
}

void* mxMalloc(std::size_t bytes) {
  ++current().blocks_allocated;
  // malloc(0) may return null, so one byte is asked for to have a block to enter.
  void* block = std::malloc(bytes ? bytes : 1);
  ledger.blocks.insert(block);
  return block;
}

void mxFree(void* block) {
  if (!block) return;
  // A second free of a block finds it already erased and ends up here too.
  if (!ledger.blocks.erase(block))
    throw testhost::Misuse("mxFree of a block the host did not hand out");
  ++current().blocks_freed;
  std::free(block);
}

void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
  char message[1024];
  std::va_list values;
  va_start(values, format);
  std::vsnprintf(message, sizeof message, format, values);
  va_end(values);
  // Copies the text into strings before the local buffer goes; vsnprintf has cut it to 1023
  // characters.
  throw Refusal{identifier, message};
}

int mexAtExit(void (*handler)(void)) {
  // Called only for its test that a call is under way.
  current();
  exit_handler = handler;
  return 0;
}
}
