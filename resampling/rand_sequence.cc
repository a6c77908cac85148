#include "rand_sequence.h"

#include <cstdlib>

#if defined(__GLIBC__)

namespace {

char* as_state(int32_t* words) { return reinterpret_cast<char*>(words); }

// random_r's steps for the additive kinds of state (all but the first,
// linear kind), without a call per value: with the front and rear
// positions f and r in the deg words of the state, each step adds word r
// to word f (modulo 2^32), yields the sum shifted right by one, and moves
// both positions on, each wrapping from the end to the start. Between
// wraps the steps run as one plain loop.
void advance_additive(random_data& generator, int* values, int32_t count) {
  int32_t* const words = generator.state;
  const int32_t deg = generator.rand_deg;
  int32_t f = static_cast<int32_t>(generator.fptr - words);
  int32_t r = static_cast<int32_t>(generator.rptr - words);
  while (count > 0) {
    int32_t steps = deg - (f > r ? f : r);
    if (steps > count) steps = count;
    for (int32_t k = 0; k < steps; ++k) {
      const uint32_t sum = static_cast<uint32_t>(words[f + k]) + static_cast<uint32_t>(words[r + k]);
      words[f + k] = static_cast<int32_t>(sum);
      values[k] = static_cast<int>(sum >> 1);
    }
    values += steps;
    count -= steps;
    f += steps;
    r += steps;
    if (f == deg) f = 0;
    if (r == deg) r = 0;
  }
  generator.fptr = words + f;
  generator.rptr = words + r;
}

}  // namespace

// In glibc, rand() is random(): an additive generator whose state the
// library keeps in a buffer, and each call takes a lock. setstate() hands
// that buffer over (recording the position in it) and installs another in
// its place; setstate_r() and random_r() read and advance a buffer without
// the lock, and setstate_r() records the position in the buffer it leaves.
// So the library's buffer is lent to this routine, advanced by count steps
// and given back: the values and the final position are those of count
// rand() calls.
void rand_sequence(int* values, int32_t count) {
  // Two one-word states of the library's simplest kind: one for the library
  // to work on while its own is lent, one for ours to start from.
  int32_t stand_in[2], start[2];
  random_data stand_in_generator = {}, lent = {};
  char* library_state = nullptr;
  if (count > 0 &&
      initstate_r(1, as_state(stand_in), sizeof stand_in, &stand_in_generator) == 0 &&
      initstate_r(1, as_state(start), sizeof start, &lent) == 0)
    library_state = setstate(as_state(stand_in));
  if (library_state && setstate_r(library_state, &lent) == 0) {
    if (lent.rand_type == 0)
      for (int32_t k = 0; k < count; ++k) random_r(&lent, values + k);
    else
      advance_additive(lent, values, count);
    setstate_r(as_state(start), &lent);  // records the position in library_state
    setstate(library_state);
    return;
  }
  if (library_state) setstate(library_state);
  for (int32_t k = 0; k < count; ++k) values[k] = std::rand();
}

#else

void rand_sequence(int* values, int32_t count) {
  for (int32_t k = 0; k < count; ++k) values[k] = std::rand();
}

#endif
