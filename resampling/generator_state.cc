#include "generator_state.h"

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)

namespace {

// glibc keeps random()'s state, and so rand()'s, in a buffer of 32-bit
// words: word 0 records the kind of generator and the rear position
// (kKinds * rear + kind), and the words after it are the generator's deg
// words (one for the linear kind 0). setstate() hands the buffer over,
// recording the position in word 0 as it does, and installs another;
// setstate() of the same buffer installs it back at the recorded position.
constexpr int32_t kKinds = 5;
constexpr int32_t kDegrees[kKinds] = {0, 7, 15, 31, 63};

int32_t state_words(int32_t kind) { return 1 + (kDegrees[kind] > 0 ? kDegrees[kind] : 1); }

// Calls work(own) with the library's own buffer lent out, its position
// recorded in its word 0: meanwhile the library works on a one-word
// stand-in of the simplest kind. Afterwards the buffer is installed back
// at the position its word 0 then records.
template <typename Work>
void with_library_state(Work work) {
  int32_t stand_in[2];
  random_data unused = {};
  initstate_r(1, reinterpret_cast<char*>(stand_in), sizeof stand_in, &unused);
  char* own = setstate(reinterpret_cast<char*>(stand_in));
  work(reinterpret_cast<int32_t*>(own));
  setstate(own);
}

int32_t own_header() {
  int32_t header = 0;
  with_library_state([&](const int32_t* own) { header = own[0]; });
  return header;
}

}  // namespace

int32_t generator_state_size() {
  return static_cast<int32_t>(sizeof(int32_t)) * state_words(own_header() % kKinds);
}

void save_generator_state(uint8_t* state) {
  with_library_state([&](const int32_t* own) {
    std::memcpy(state, own, sizeof(int32_t) * static_cast<size_t>(state_words(own[0] % kKinds)));
  });
}

bool is_generator_state(const uint8_t* state, int32_t size) {
  const int32_t own = own_header();
  int32_t header;
  if (size != static_cast<int32_t>(sizeof(int32_t)) * state_words(own % kKinds)) return false;
  std::memcpy(&header, state, sizeof header);
  if (header < 0 || header % kKinds != own % kKinds) return false;
  const int32_t degree = kDegrees[header % kKinds];
  return header / kKinds < (degree > 0 ? degree : 1);
}

void restore_generator_state(const uint8_t* state, int32_t size) {
  with_library_state([&](int32_t* own) { std::memcpy(own, state, static_cast<size_t>(size)); });
}

#else

// Other C libraries keep rand()'s state out of reach: there is no state to
// save, and only seeding works.
int32_t generator_state_size() { return 0; }
void save_generator_state(uint8_t*) {}
bool is_generator_state(const uint8_t*, int32_t size) { return size == 0; }
void restore_generator_state(const uint8_t*, int32_t) {}

#endif

void seed_generator(uint32_t seed) { std::srand(seed); }
