/*
 * Checks how a thread count is chosen and how items are shared among threads. The count comes from
 * the environment or the processors, is cut down by the amount of work and of items, and then
 * drives runs on worker threads. Those workers outlive a run and are shared by the whole process,
 * as is their limit, so the last test releases them before it counts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/threads.h"

namespace {

// COLOURPF_THREADS for the lifetime of the object, unset again after.
struct ThreadsVariable {
  explicit ThreadsVariable(const char* value) { setenv("COLOURPF_THREADS", value, 1); }
  ~ThreadsVariable() { unsetenv("COLOURPF_THREADS"); }
};

TEST(ConfiguredThreads, TheVariableOrElseTheProcessorsOfTheProcess) {
  unsetenv("COLOURPF_THREADS");
  const int32_t processors = configured_threads();
  ASSERT_GE(processors, 1);
  // Blanks around a number and a plus sign are accepted, and numbers too large are capped; zero,
  // negatives and malformed text fall back to the processor count.
  struct Row {
    const char* value;
    int32_t threads;
  } rows[] = {{"1", 1},          {"3", 3},          {" 7 ", 7},   {"+2", 2},
              {"100000", kMaxThreads}, {"99999999999999999999", kMaxThreads},
              {"0", processors}, {"-4", processors}, {"-99999999999999999999", processors},
              {"", processors},  {"four", processors}, {"4x", processors},
              {"2.5", processors}, {"0x10", processors}};
  for (const Row& row : rows) {
    ThreadsVariable variable(row.value);
    EXPECT_EQ(row.threads, configured_threads()) << "'" << row.value << "'";
  }
}

TEST(ThreadsFor, SmallWorkStaysOnTheCallingThread) {
  EXPECT_EQ(1, threads_for(100, 1000, 50, 8));
  EXPECT_EQ(1, threads_for(1e9, 1000, 1, 8));
  EXPECT_EQ(1, threads_for(1e9, 1000, 50, 1));
  // 3500 units at 1000 per thread fill three whole shares; the next line is held to 5 by its
  // items.
  EXPECT_EQ(3, threads_for(3500, 1000, 50, 8));
  EXPECT_EQ(5, threads_for(1e9, 1000, 5, 8));
  EXPECT_EQ(8, threads_for(1e9, 1000, 50, 8));
  ThreadsVariable variable("6");
  EXPECT_EQ(6, threads_for(1e9, 1000, 50, kConfiguredThreads));
}

// Every item runs exactly once, whatever the threads and however many of
// them can be started.
TEST(RunItems, EveryItemOnceAlsoWhenThreadsFailToStart) {
  for (int32_t limit : {-1, 0, 1, 3}) {
    // Workers left from the previous limit would otherwise count towards this one.
    release_worker_threads();
    limit_worker_threads(limit);
    for (int32_t items : {0, 1, 2, 7, 1000})
      for (int32_t threads : {1, 2, 4, 16, 300}) {
        std::vector<std::atomic<int>> runs(items);
        for_each_item(items, threads, [&](int32_t item) { runs[item].fetch_add(1); });
        for (int32_t item = 0; item < items; ++item)
          ASSERT_EQ(1, runs[item].load()) << "item " << item << " of " << items << ", "
                                          << threads << " threads, limit " << limit;
      }
    if (limit >= 0) {
      EXPECT_EQ(limit, worker_threads_alive());
    }
  }
  limit_worker_threads(-1);
  release_worker_threads();
  for_each_item(3, 300, [](int32_t) {});
  // Three items need three threads, and the caller is one of them.
  EXPECT_EQ(2, worker_threads_alive());
  for_each_item(1000, 300, [](int32_t) {});
  EXPECT_EQ(kMaxThreads - 1, worker_threads_alive());
  release_worker_threads();
  EXPECT_EQ(0, worker_threads_alive());
}

}  // namespace
