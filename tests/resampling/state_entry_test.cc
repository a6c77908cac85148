/*
 * Runs the lotstate entry through the test host and judges it by what std::rand yields afterwards.
 * One test passes arguments it must refuse; the other seeds, reads and restores the generator.
 * That generator is shared by the whole process, so every comparison depends on the order of the
 * srand, draw and entry calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_host.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

std::vector<int> draws(int count) {
  std::vector<int> values(count);
  for (int& v : values) v = std::rand();
  return values;
}

// A state as lotstate() returns it: a uint8 row.
Array current_state() {
  // Without arguments the entry only reads, so this must not move the sequence; SeedsAndRestores
  // relies on that.
  const testhost::Call call = testhost::call(1, {});
  EXPECT_EQ("", call.error);
  Array state = array(mxUINT8_CLASS, testhost::sizes(*call.results[0]));
  state->values = testhost::values(*call.results[0]);
  return state;
}

TEST(LotstateEntry, RefusesWithoutChangingOrAllocating) {
  // 4294967296 is 2^32, one past the largest seed. The class decides the message expected: a
  // misfit uint8 array is refused as a state, the other classes here as a seed.
  const Array one = doubles({1, 1}, {1}), half = doubles({1, 1}, {1.5}),
              negative = doubles({1, 1}, {-1}), past = doubles({1, 1}, {4294967296.0}),
              nan = doubles({1, 1}, {std::nan("")}), empty = doubles({0, 0}),
              pair = doubles({1, 2}), complex = array(mxDOUBLE_CLASS, {1, 1}, true),
              text = array(mxCHAR_CLASS, {1, 1}), cell = array(mxCELL_CLASS, {1, 1}),
              bytes3 = array(mxUINT8_CLASS, {1, 3}), byte = array(mxUINT8_CLASS, {1, 1});
  Array column = current_state(), pages = current_state(), header = current_state();
  column->sizes = {column->sizes[1], 1};
  // Splitting an even length over two pages keeps the element count, so a check of the count alone
  // would not refuse it.
  pages->sizes = {1, pages->sizes[1] / 2, 2};
  header->values[0] = 4;  // a kind other than the generator's
  const char* usage = "Usage: state = lotstate() or old = lotstate(state) or old = lotstate(seed)";
  const char* seed = "The seed must be a whole number from 0 to 4294967295";
  const char* state = "The state must be a uint8 row that lotstate returned";
  struct Row {
    std::vector<const mxArray*> arguments;
    const char* identifier;
    const char* message;
  } rows[] = {
      {{one.get(), one.get()}, "inputCount", usage},
      {{half.get()}, "seed", seed},         {{negative.get()}, "seed", seed},
      {{past.get()}, "seed", seed},         {{nan.get()}, "seed", seed},
      {{empty.get()}, "seed", seed},        {{pair.get()}, "seed", seed},
      {{complex.get()}, "seed", seed},      {{text.get()}, "seed", seed},
      {{cell.get()}, "seed", seed},         {{bytes3.get()}, "state", state},
      {{byte.get()}, "state", state},       {{column.get()}, "state", state},
      {{pages.get()}, "state", state},      {{header.get()}, "state", state},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    // The reference draws and the refused call start from the same seed, so a call that reseeded
    // or drew a number would fail the last comparison.
    std::srand(5);
    const std::vector<int> want = draws(3);
    std::srand(5);
    const testhost::Call call = testhost::call(1, row.arguments);
    EXPECT_EQ(row.message, call.error);
    EXPECT_EQ(std::string("colourpf:lotstate:") + row.identifier, call.identifier);
    EXPECT_TRUE(call.left_nothing());
    EXPECT_EQ(want, draws(3));
  }
}

// lotstate(seed) and lotstate(state) return the state before the change,
// and the draws after them are those of srand(seed) and of the state.
TEST(LotstateEntry, SeedsAndRestores) {
  std::srand(42);
  const std::vector<int> seeded = draws(20);
  std::srand(8);
  const std::vector<int> unseeded = draws(20);
  // Back to where the unseeded draws began, so before is the state those 20 numbers follow from.
  std::srand(8);
  const Array before = current_state();

  const Array seed = doubles({1, 1}, {42});
  const testhost::Call seeding = testhost::call(1, {seed.get()});
  ASSERT_EQ("", seeding.error);
  EXPECT_EQ(testhost::values(*before), testhost::values(*seeding.results[0]));
  EXPECT_EQ(seeded, draws(20));

  // The seeded draws have moved the generator on, so only a real restore can repeat the unseeded
  // ones. The old state is made even with no output asked for, hence one array.
  const testhost::Call restoring = testhost::call(0, {before.get()});
  ASSERT_EQ("", restoring.error);
  EXPECT_EQ(1, restoring.arrays_created);
  EXPECT_FALSE(restoring.arguments_changed);
  EXPECT_EQ(unseeded, draws(20));
  EXPECT_EQ(0, seeding.blocks_allocated + restoring.blocks_allocated);
}

}  // namespace
