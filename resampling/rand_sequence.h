// The C library's pseudo-random sequence, taken in blocks.
#ifndef COLOURPF_RAND_SEQUENCE_H
#define COLOURPF_RAND_SEQUENCE_H

#include <cstdint>

// Writes to values[0..count-1] the next count values of std::rand(), the
// same values in the same order as count calls of std::rand() would return,
// and leaves the sequence at the same position as those calls would. Never
// seeds the sequence.
//
// With glibc, whose rand() takes a lock on every call, the block is drawn
// without that lock: while it is drawn, the library's generator state is
// lent to this routine and the library works on a stand-in state, so a
// rand() call made meanwhile by another thread is not served from the
// shared sequence.
void rand_sequence(int* values, int32_t count);

#endif
