#include "common/threads.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

// One helper thread and what the caller posts to it: the number of the
// newest job and how many helpers that job wakes.
struct Helper {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  std::atomic<uint64_t> posted{0};  // written under mutex
  int32_t reach = 0;
  bool stop = false;
};

// How long a helper that has finished looks out for the next job before
// it sleeps: some 10 to 40 microseconds, so that the rounds of one call
// and calls in quick succession find it awake.
constexpr int kWatchSpins = 256;

inline void pause_briefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Bits of the check-in word: the job is open, and the count of helpers
// inside it.
constexpr uint32_t kOpen = 0x80000000u;

struct Pool {
  std::mutex busy;  // held by the one call of run_items using the helpers
  Helper helpers[kMaxThreads - 1];
  int32_t alive = 0;  // helpers[0 .. alive - 1] run

  // The job, written only while it is closed and no helper is inside it;
  // a helper reads it only after it has checked in.
  uint64_t job = 0;
  void (*run)(void*, int32_t) = nullptr;
  void* context = nullptr;
  int32_t items = 0;
  std::atomic<int32_t> next{0};
  std::atomic<uint32_t> entry{0};

  ~Pool() { release(); }
  void release();
};

Pool pool;
std::atomic<int32_t> start_limit{-1};

void claim_items(Pool& p) {
  for (;;) {
    const int32_t item = p.next.fetch_add(1, std::memory_order_relaxed);
    if (item >= p.items) return;
    p.run(p.context, item);
  }
}

void post(Helper& helper, uint64_t job, int32_t reach) {
  {
    std::lock_guard<std::mutex> lock(helper.mutex);
    helper.posted.store(job, std::memory_order_relaxed);
    helper.reach = reach;
  }
  helper.wake.notify_one();
}

// Helpers are woken as a tree: the caller wakes helpers 0 and 1, helper i
// wakes 2i + 2 and 2i + 3, so that no thread spends long on waking others.
void post_children(int32_t index, uint64_t job, int32_t reach) {
  for (int32_t child = 2 * index + 2; child <= 2 * index + 3 && child < reach; ++child)
    post(pool.helpers[child], job, reach);
}

// Joins the open job, if there is one, and claims items until none is left.
void take_part(Pool& p) {
  uint32_t entry = p.entry.load(std::memory_order_acquire);
  do {
    if (!(entry & kOpen)) return;
  } while (!p.entry.compare_exchange_weak(entry, entry + 1, std::memory_order_acq_rel,
                                          std::memory_order_acquire));
  claim_items(p);
  p.entry.fetch_sub(1, std::memory_order_release);
}

// seen: the newest job posted to the helper before it started.
void helper_main(int32_t index, uint64_t seen) {
  Helper& self = pool.helpers[index];
  for (;;) {
    for (int spin = 0; spin < kWatchSpins; ++spin) {
      if (self.posted.load(std::memory_order_relaxed) != seen) break;
      pause_briefly();
    }
    int32_t reach;
    {
      std::unique_lock<std::mutex> lock(self.mutex);
      self.wake.wait(lock, [&] {
        return self.stop || self.posted.load(std::memory_order_relaxed) != seen;
      });
      if (self.stop) return;
      seen = self.posted.load(std::memory_order_relaxed);
      reach = self.reach;
    }
    post_children(index, seen, reach);
    take_part(pool);
  }
}

// Starts helpers until wanted run, as far as the system (or the tests'
// limit) allows; returns how many run.
int32_t start_helpers(int32_t wanted) {
  while (pool.alive < wanted) {
    Helper& helper = pool.helpers[pool.alive];
    try {
      const int32_t limit = start_limit.load(std::memory_order_relaxed);
      if (limit >= 0 && pool.alive >= limit)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      uint64_t seen;
      {
        std::lock_guard<std::mutex> lock(helper.mutex);
        helper.stop = false;
        seen = helper.posted.load(std::memory_order_relaxed);
      }
      helper.thread = std::thread(helper_main, pool.alive, seen);
    } catch (const std::system_error&) {
      break;
    }
    ++pool.alive;
  }
  return pool.alive < wanted ? pool.alive : wanted;
}

void Pool::release() {
  for (int32_t k = 0; k < alive; ++k) {
    {
      std::lock_guard<std::mutex> lock(helpers[k].mutex);
      helpers[k].stop = true;
    }
    helpers[k].wake.notify_one();
  }
  for (int32_t k = 0; k < alive; ++k) helpers[k].thread.join();
  alive = 0;
}

int32_t processors_available() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count >= 1) return count;
  }
#endif
  const unsigned count = std::thread::hardware_concurrency();
  return count >= 1 ? static_cast<int32_t>(count) : 1;
}

}  // namespace

int32_t configured_threads() {
  if (const char* text = std::getenv("COLOURPF_THREADS")) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    while (end != text && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (end != text && *end == '\0' && value >= 1)
      return value > kMaxThreads ? kMaxThreads : static_cast<int32_t>(value);
  }
  const int32_t count = processors_available();
  return count > kMaxThreads ? kMaxThreads : count;
}

int32_t threads_for(double work, double per_thread, int32_t items, int32_t threads) {
  if (!(work >= 2 * per_thread) || items < 2) return 1;
  if (threads < 1) threads = configured_threads();
  int32_t count = threads < items ? threads : items;
  if (count > kMaxThreads) count = kMaxThreads;
  const double most = work / per_thread;
  if (most < count) count = static_cast<int32_t>(most);
  return count > 1 ? count : 1;
}

void run_items(int32_t items, int32_t threads, void (*run)(void*, int32_t), void* context) {
  std::unique_lock<std::mutex> busy(pool.busy, std::try_to_lock);
  int32_t wanted = threads < items ? threads : items;
  if (wanted > kMaxThreads) wanted = kMaxThreads;
  const int32_t helpers = busy.owns_lock() && wanted > 1 ? start_helpers(wanted - 1) : 0;
  if (helpers == 0) {
    for (int32_t item = 0; item < items; ++item) run(context, item);
    return;
  }
  pool.run = run;
  pool.context = context;
  pool.items = items;
  pool.next.store(0, std::memory_order_relaxed);
  pool.entry.store(kOpen, std::memory_order_release);
  const uint64_t job = ++pool.job;
  post(pool.helpers[0], job, helpers);
  if (helpers > 1) post(pool.helpers[1], job, helpers);

  claim_items(pool);
  // Closed, no helper checks in any more; those inside finish their items.
  pool.entry.fetch_and(~kOpen, std::memory_order_acq_rel);
  for (int spins = 0; pool.entry.load(std::memory_order_acquire) != 0; ++spins)
    if (spins > 64) std::this_thread::yield();
}

void release_worker_threads() {
  std::lock_guard<std::mutex> busy(pool.busy);
  pool.release();
}

int32_t worker_threads_alive() {
  std::lock_guard<std::mutex> busy(pool.busy);
  return pool.alive;
}

void limit_worker_threads(int32_t limit) { start_limit.store(limit, std::memory_order_relaxed); }
