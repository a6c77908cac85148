/*
 * Checks that the C library's generator can be saved, validated, restored and seeded, by comparing
 * runs of std::rand() before and after. All tests act on the one global generator, so each seeds
 * it first and the order of draws matters. With glibc, the layout of the saved bytes and each kind
 * of generator are checked too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "resampling/generator_state.h"

namespace {

std::vector<int> draws(int count) {
  std::vector<int> values(count);
  for (int& v : values) v = std::rand();
  return values;
}

std::vector<uint8_t> saved() {
  // The size is asked for at each save because it depends on the generator installed at that
  // moment.
  std::vector<uint8_t> state(static_cast<size_t>(generator_state_size()));
  save_generator_state(state.data());
  return state;
}

// Saving draws nothing; restoring gives the draws that followed the save,
// from anywhere in the sequence.
TEST(GeneratorState, RestoreReplaysTheDrawsAfterTheSave) {
  std::srand(77);
  draws(5);
  const std::vector<uint8_t> state = saved();
  const std::vector<int> after = draws(100);
  draws(1234);
  ASSERT_TRUE(is_generator_state(state.data(), static_cast<int32_t>(state.size())));
  restore_generator_state(state.data(), static_cast<int32_t>(state.size()));
  EXPECT_EQ(after, draws(100));

  // The same seed without a save in between: equal draws show that saving did not move the
  // sequence.
  std::srand(77);
  draws(5);
  EXPECT_EQ(after, draws(100));
}

TEST(GeneratorState, SeedIsSrand) {
  for (uint32_t seed : {0u, 1u, 2u, 12345u, 4294967295u}) {
    std::srand(seed);
    const std::vector<int> want = draws(50);
    // Moves the sequence on, so that seed_generator has to reset it to match.
    draws(7);
    seed_generator(seed);
    EXPECT_EQ(want, draws(50)) << seed;
  }
}

#if defined(__GLIBC__)

// glibc's state is word 0 (5 * rear + kind) and the generator's words.
TEST(GeneratorState, RefusesWhatNoSaveGives) {
  std::srand(3);
  std::vector<uint8_t> state = saved();
  const int32_t size = static_cast<int32_t>(state.size());
  EXPECT_EQ(4 * 32, size);  // the default kind 3: 31 words
  EXPECT_FALSE(is_generator_state(state.data(), size - 1));
  EXPECT_FALSE(is_generator_state(state.data(), 0));
  std::vector<uint8_t> longer = state;
  longer.push_back(0);
  EXPECT_FALSE(is_generator_state(longer.data(), size + 1));
  // With 31 words rear runs from 0 to 30, so 5 * 30 + 3 = 153 passes and 158 does not. Headers 2
  // and 4 name kinds whose size is not 128 bytes, and -2 = 5 * -1 + 3 is kind 3 with a rear before
  // the first word.
  struct Row {
    int32_t header;
    bool accepted;
  } rows[] = {{3, true}, {5 * 30 + 3, true}, {5 * 31 + 3, false}, {2, false},
              {4, false}, {-2, false}, {INT32_MIN, false}};
  for (const Row& row : rows) {
    std::memcpy(state.data(), &row.header, sizeof row.header);
    EXPECT_EQ(row.accepted, is_generator_state(state.data(), size)) << row.header;
  }
}

// Every kind of glibc generator, installed by initstate, saves and
// restores; the library's own default state is put back afterwards.
TEST(GeneratorState, EveryKindOfGenerator) {
  std::srand(9);
  const std::vector<uint8_t> library = saved();
  for (size_t bytes : {8, 32, 64, 128, 256}) {
    std::vector<char> buffer(bytes);
    char* own = initstate(11, buffer.data(), bytes);
    draws(3);
    const std::vector<uint8_t> state = saved();
    EXPECT_EQ(bytes, state.size());
    const std::vector<int> after = draws(70);
    draws(9);
    ASSERT_TRUE(is_generator_state(state.data(), static_cast<int32_t>(state.size()))) << bytes;
    restore_generator_state(state.data(), static_cast<int32_t>(state.size()));
    EXPECT_EQ(after, draws(70)) << bytes;
    // A state of another kind is not this generator's.
    if (bytes != library.size()) {
      // Skipped at the library state's own size, where the kinds match and it would be accepted.
      EXPECT_FALSE(is_generator_state(library.data(), static_cast<int32_t>(library.size())));
    }
    // The generator lives in buffer until this switches back, so it must come before buffer is
    // destroyed.
    setstate(own);
  }
  ASSERT_TRUE(is_generator_state(library.data(), static_cast<int32_t>(library.size())));
  restore_generator_state(library.data(), static_cast<int32_t>(library.size()));
  // library was saved straight after srand(9), so seeding with 9 and restoring it must lead to the
  // same draws.
  std::srand(9);
  const std::vector<int> want = draws(10);
  restore_generator_state(library.data(), static_cast<int32_t>(library.size()));
  EXPECT_EQ(want, draws(10));
}

#endif

}  // namespace
