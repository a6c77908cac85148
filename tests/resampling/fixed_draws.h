// A draw source for resample_indices that serves a given list of draws, in
// order, and counts how many it served; drawing past the list throws.
#ifndef COLOURPF_TESTS_FIXED_DRAWS_H
#define COLOURPF_TESTS_FIXED_DRAWS_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct FixedDraws {
  std::vector<int> values;
  std::size_t served = 0;
};

inline FixedDraws fixed_draws;

inline void serve_fixed_draws(int* draws, int32_t count) {
  for (int32_t k = 0; k < count; ++k)
    draws[k] = fixed_draws.values.at(fixed_draws.served++);
}

// Serves values from now on.
inline void set_fixed_draws(std::vector<int> values) {
  fixed_draws = FixedDraws{std::move(values), 0};
}

#endif
