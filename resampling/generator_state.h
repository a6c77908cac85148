// The state of the C library's pseudo-random generator, the one std::rand()
// and so lotdraw draw from: saved, restored and seeded.
#ifndef COLOURPF_GENERATOR_STATE_H
#define COLOURPF_GENERATOR_STATE_H

#include <cstdint>

// The size in bytes of a saved state of the generator as it stands: 0 where
// the C library gives no way to read its state (every library but glibc).
int32_t generator_state_size();

// Writes the generator's state, generator_state_size() bytes, to state:
// from it, restore_generator_state returns the generator to the same point
// of the same sequence. Draws nothing: the generator is left as it was.
void save_generator_state(uint8_t* state);

// True when the size bytes at state are a state that save_generator_state
// could have written for the generator as it stands (its kind and size
// match, its position lies within it). Reads nothing else, changes nothing.
bool is_generator_state(const uint8_t* state, int32_t size);

// Returns the generator to the saved state, which is_generator_state
// accepts: the next values of std::rand() are those that followed when it
// was saved.
void restore_generator_state(const uint8_t* state, int32_t size);

// Seeds the generator, as std::srand(seed) does.
void seed_generator(uint32_t seed);

#endif
