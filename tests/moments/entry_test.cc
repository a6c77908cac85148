/*
 * Runs the swarmstat entry point in the test host and checks its refusals, the sizes and values of
 * its results, its use of output slots and the end of its worker threads. Expected values come
 * from weighted_moments called directly on the same arrays, or from another call of the entry, and
 * are compared exactly, so a change in the core's arithmetic alone does not show here. The last
 * test also relies on an environment variable and on a count of live threads, which reach beyond a
 * single call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/threads.h"
#include "moments/weighted_moments.h"
#include "test_host.h"

namespace {

using testhost::Array;
using testhost::array;
using testhost::doubles;

const char* const kUsage = "Usage: [Smean , Pcov] = swarmstat(S , w);";
const char* const kWeightShape = "Second input be (1 x N) or (N x 1";

// A double array of the given sizes holding 1, 2, 3, ... scaled by step.
Array counting(std::vector<mwSize> sizes, double step = 0.25) {
  // The base pattern repeats every seven elements and the k * 1e-3 term tells the repeats apart:
  // with step 0.25 the first element is 0.25 and the eighth 0.257.
  Array a = doubles(std::move(sizes));
  for (size_t k = 0; k < a->values.size(); ++k) a->values[k] = (k % 7 + 1) * step + k * 1e-3;
  return a;
}

// The core's results for S of d x N x P, with the first N values of w.
std::vector<std::vector<double>> core(const mxArray& S, const mxArray& w, int d, int N, int P) {
  // The leading size_t{1} makes the products 64-bit before the sizes multiply. For d = 50000 and P
  // = 0, d * d is 2.5e9, which would overflow an int even though the final size is 0.
  std::vector<double> Smean(d * P), Pcov(size_t{1} * d * d * P), centred(size_t{1} * d * N * P);
  weighted_moments(testhost::values(S).data(), testhost::values(w).data(), Smean.data(),
                   Pcov.data(), centred.data(), d, N, P);
  // The centred states are only scratch for the core; the entry returns two results, so they are
  // dropped.
  return {Smean, Pcov};
}

TEST(SwarmstatEntry, RefusesWithTheFirstFailedCheck) {
  // The large sizes sit just past the 32-bit limit of 2147483647: 2 * 2^30 and 65536 * 32768 are
  // both 2^31, and 46341 * 46341 is 2147488281, while 46340 squared would still fit. many_sets and
  // sets_past_range have a zero dimension, so their element count is 0 and only the count of sets
  // is too large.
  const Array S = counting({2, 5}), w = counting({1, 5}), single = array(mxSINGLE_CLASS, {2, 5}),
              integers = array(mxINT32_CLASS, {2, 5}), complex = array(mxDOUBLE_CLASS, {2, 5}, true),
              sparse = array(mxDOUBLE_CLASS, {2, 5}, false, true), cell = array(mxCELL_CLASS, {1, 1}),
              text = array(mxCHAR_CLASS, {1, 5}), logical = array(mxLOGICAL_CLASS, {1, 5}),
              w_sparse = array(mxDOUBLE_CLASS, {1, 5}, false, true),
              w_complex = array(mxDOUBLE_CLASS, {1, 5}, true), w4 = doubles({1, 4}),
              w6 = doubles({6, 1}), w3d = doubles({1, 5, 2}), w0x5 = doubles({0, 5}),
              w5x0 = doubles({5, 0}), w1x0 = doubles({1, 0}), w0x1 = doubles({0, 1}),
              w0x0 = doubles({0, 0}), no_particles = doubles({3, 0}),
              huge_S = testhost::unstored({2, 1u << 30}),
              wide_S = testhost::unstored({46341, 1}),
              many_sets = testhost::unstored({2, 0, 46341, 46341}),
              sets_past_range = testhost::unstored({0, 5, 65536, 32768}),
              huge_w = testhost::unstored({2, 1u << 30}),
              // No elements, but a size past the 32-bit range.
              wide_empty_S = testhost::unstored({2, 0, mwSize{1} << 31}),
              wide_empty_w = testhost::unstored({mwSize{1} << 31, 0});
  const mxArray *s = S.get(), *v = w.get();
  // Several rows hold two faults to fix the order of the checks: a lone cell array fails on the
  // count before its type, and text or huge states are reported ahead of three-dimensional
  // weights. Three arguments pass the count and four do not. With no particles, 1 x 0 and 0 x 1
  // weights are refused, although 0 x 0 is accepted in the next test.
  struct Row {
    std::vector<const mxArray*> arguments;
    const char* identifier;  // after colourpf:swarmstat:
    const char* message;
  } rows[] = {
      {{}, "inputCount", kUsage},
      {{s}, "inputCount", kUsage},
      {{cell.get()}, "inputCount", kUsage},
      {{s, v, v, v}, "inputCount", kUsage},
      {{single.get(), v}, "statesType", "First input must be a full real double array"},
      {{integers.get(), v}, "statesType", "First input must be a full real double array"},
      {{complex.get(), v}, "statesType", "First input must be a full real double array"},
      {{sparse.get(), v}, "statesType", "First input must be a full real double array"},
      {{cell.get(), v}, "statesType", "First input must be a full real double array"},
      {{text.get(), w3d.get()}, "statesType", "First input must be a full real double array"},
      {{huge_S.get(), w3d.get()}, "statesElements",
       "First input has more than 2147483647 elements"},
      {{wide_empty_S.get(), v}, "statesSize", "First input has a dimension above 2147483647"},
      {{wide_S.get(), w3d.get()}, "statesSets",
       "First input gives more than 2147483647 sets or covariance values"},
      {{many_sets.get(), w0x0.get()}, "statesSets",
       "First input gives more than 2147483647 sets or covariance values"},
      {{sets_past_range.get(), v}, "statesSets",
       "First input gives more than 2147483647 sets or covariance values"},
      {{s, logical.get()}, "weightsType", "Second input must be a full real double array"},
      {{s, w_sparse.get()}, "weightsType", "Second input must be a full real double array"},
      {{s, w_complex.get()}, "weightsType", "Second input must be a full real double array"},
      {{s, cell.get(), v}, "weightsType", "Second input must be a full real double array"},
      {{s, huge_w.get()}, "weightsElements", "Second input has more than 2147483647 elements"},
      {{no_particles.get(), wide_empty_w.get()}, "weightsSize",
       "Second input has a dimension above 2147483647"},
      {{s, w3d.get()}, "weightsShape", kWeightShape},
      {{s, w4.get()}, "weightsShape", kWeightShape},
      {{s, w6.get()}, "weightsShape", kWeightShape},
      {{s, w0x5.get()}, "weightsShape", kWeightShape},
      {{s, w5x0.get()}, "weightsShape", kWeightShape},
      {{no_particles.get(), w1x0.get()}, "weightsShape", kWeightShape},
      {{no_particles.get(), w0x1.get()}, "weightsShape", kWeightShape},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    const testhost::Call call = testhost::call(2, row.arguments);
    EXPECT_EQ(row.message, call.error);
    EXPECT_EQ(std::string("colourpf:swarmstat:") + row.identifier, call.identifier);
    EXPECT_TRUE(call.left_nothing());
  }
}

// Every accepted shape: the results' sizes, and their values are the core's
// on the same data.
TEST(SwarmstatEntry, ResultShapesFollowTheStates) {
  // Dimensions past the second are kept in both results and multiply to P, so 2 x 5 x 2 x 3 states
  // give P = 6. Weights may be a matrix if one of its sides is N, as 3 x 5 and 5 x 2 are for N =
  // 5.
  struct Row {
    std::vector<mwSize> S, w, Smean, Pcov;
    int d, N, P;
  } rows[] = {
      {{2, 5}, {1, 5}, {2, 1}, {2, 2}, 2, 5, 1},
      {{2, 5}, {5, 1}, {2, 1}, {2, 2}, 2, 5, 1},
      {{2, 5}, {3, 5}, {2, 1}, {2, 2}, 2, 5, 1},
      {{2, 5}, {5, 2}, {2, 1}, {2, 2}, 2, 5, 1},
      {{2, 5, 3}, {1, 5}, {2, 1, 3}, {2, 2, 3}, 2, 5, 3},
      {{2, 5, 2, 3}, {5, 1}, {2, 1, 2, 3}, {2, 2, 2, 3}, 2, 5, 6},
      {{7, 9, 2}, {1, 9}, {7, 1, 2}, {7, 7, 2}, 7, 9, 2},
      {{1, 4}, {4, 1}, {1, 1}, {1, 1}, 1, 4, 1},
      {{3, 0}, {0, 0}, {3, 1}, {3, 3}, 3, 0, 1},
      {{3, 0, 2}, {0, 0}, {3, 1, 2}, {3, 3, 2}, 3, 0, 2},
      {{0, 5}, {1, 5}, {0, 1}, {0, 0}, 0, 5, 1},
      {{2, 5, 0}, {1, 5}, {2, 1, 0}, {2, 2, 0}, 2, 5, 0},
      {{50000, 50000, 0}, {1, 50000}, {50000, 1, 0}, {50000, 50000, 0}, 50000, 50000, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "d=" << row.d << " N=" << row.N << " P=" << row.P
                                      << " w rows " << row.w[0]);
    // The negative step makes weights that are negative and do not sum to 1; an entry that
    // normalised them would no longer match the core.
    const Array S = counting(row.S), w = counting(row.w, -0.5);
    const testhost::Call call = testhost::call(2, {S.get(), w.get()});
    ASSERT_EQ("", call.error);
    ASSERT_EQ(2u, call.results.size());
    EXPECT_EQ(row.Smean, testhost::sizes(*call.results[0]));
    EXPECT_EQ(row.Pcov, testhost::sizes(*call.results[1]));
    const std::vector<std::vector<double>> want = core(*S, *w, row.d, row.N, row.P);
    EXPECT_EQ(want[0], testhost::values(*call.results[0]));
    EXPECT_EQ(want[1], testhost::values(*call.results[1]));
    if (row.N == 0) {
      for (double v : testhost::values(*call.results[1])) ASSERT_EQ(0.0, v);
    }
    // The scratch block (0 bytes when there is nothing to centre) and the
    // size lists are all freed; nothing is left to the host.
    EXPECT_EQ(call.blocks_allocated, call.blocks_freed);
    EXPECT_EQ(0, call.blocks_reclaimed);
    EXPECT_FALSE(call.arguments_changed);
  }
}

TEST(SwarmstatEntry, SameWeightsWhateverTheirShapeAndTheThirdArgument) {
  // Arrays are stored by columns, so the matrix's first row is 0.5, 2, 9, 9. Equal results show
  // that the first N stored values are used, not a row, and that the 9s are ignored.
  const Array S = counting({3, 4, 2}), row = doubles({1, 4}, {0.5, -1, 2, 0.25}),
              column = doubles({4, 1}, {0.5, -1, 2, 0.25}),
              matrix = doubles({2, 4}, {0.5, -1, 2, 0.25, 9, 9, 9, 9}),
              extra = array(mxCELL_CLASS, {1, 1});
  const testhost::Call want = testhost::call(2, {S.get(), row.get()});
  // The third argument is a cell array, a type refused for the first two, so it passes only
  // because it is not checked.
  for (const std::vector<const mxArray*>& arguments :
       {std::vector<const mxArray*>{S.get(), column.get()},
        std::vector<const mxArray*>{S.get(), matrix.get()},
        std::vector<const mxArray*>{S.get(), row.get(), extra.get()}}) {
    const testhost::Call call = testhost::call(2, arguments);
    ASSERT_EQ("", call.error);
    for (int k = 0; k < 2; ++k)
      EXPECT_EQ(testhost::values(*want.results[k]), testhost::values(*call.results[k]));
  }
}

TEST(SwarmstatEntry, ResultsGoOnlyToRequestedSlots) {
  const Array S = counting({2, 5}), w = counting({1, 5});
  const testhost::Call both = testhost::call(2, {S.get(), w.get()});
  for (int nlhs = 0; nlhs <= 2; ++nlhs) {
    SCOPED_TRACE(nlhs);
    const testhost::Call call = testhost::call(nlhs, {S.get(), w.get()});
    ASSERT_EQ("", call.error);
    EXPECT_FALSE(call.slots_overrun);
    // Both results are created whatever nlhs is; without a second slot the covariance is left for
    // the host to reclaim.
    EXPECT_EQ(2, call.arrays_created);
    EXPECT_EQ(nlhs < 2 ? 1 : 0, call.arrays_reclaimed);
    // A call with nlhs of 0 still returns the mean, so there is at least one result.
    ASSERT_EQ(static_cast<size_t>(nlhs < 1 ? 1 : nlhs), call.results.size());
    EXPECT_EQ(testhost::values(*both.results[0]), testhost::values(*call.results[0]));
    if (nlhs == 2) {
      EXPECT_EQ(testhost::values(*both.results[1]), testhost::values(*call.results[1]));
    }
  }
}

// Sets shared out among threads give what the core gives alone; clearing
// the module ends the threads.
TEST(SwarmstatEntry, ThreadsEndedByClearingTheModule) {
  // The states must be large enough for the core to share them out, here 6 * 500 * 40 = 120000
  // values; with too few, no worker would start and the count of live threads below would fail.
  const Array S = counting({6, 500, 40}), w = counting({1, 500}, 0.01);
  setenv("COLOURPF_THREADS", "4", 1);
  const testhost::Call call = testhost::call(2, {S.get(), w.get()});
  // Unset before the first assertion, which would leave the test on failure and let the setting
  // reach later tests.
  unsetenv("COLOURPF_THREADS");
  ASSERT_EQ("", call.error);
  const std::vector<std::vector<double>> want = core(*S, *w, 6, 500, 40);
  EXPECT_EQ(want[0], testhost::values(*call.results[0]));
  EXPECT_EQ(want[1], testhost::values(*call.results[1]));
  // Workers outlive the call that started them, so the count is above 0 here and must fall to 0
  // only once the module is cleared.
  EXPECT_GT(worker_threads_alive(), 0);
  EXPECT_TRUE(testhost::clear_module());
  EXPECT_EQ(0, worker_threads_alive());
}

}  // namespace
