// Worker threads for the core routines. Nothing here talks to the host.
//
// A call that is large enough shares its items (regions, sets, sums) among
// the calling thread and up to threads - 1 helper threads. Helpers are
// started on the first such call and then wait, asleep, for the next one;
// release_worker_threads() stops and joins them (the entries register it
// with the host, so that clearing a module ends its threads). Items are
// claimed in increasing order until none is left, by whoever is free: the
// calling thread alone finishes a call when no helper comes, so a helper
// that cannot be started, or wakes late, changes who computes an item but
// never what it holds.
#ifndef COLOURPF_THREADS_H
#define COLOURPF_THREADS_H

#include <cstdint>

// Passed as a thread count: the count configured_threads() gives.
constexpr int32_t kConfiguredThreads = 0;

// The largest thread count a call uses.
constexpr int32_t kMaxThreads = 256;

// COLOURPF_THREADS when it is a whole number from 1 on (larger than
// kMaxThreads counts as kMaxThreads); otherwise, when it is unset, empty or
// anything else, the number of processors this process may run on (its
// affinity), at least 1.
int32_t configured_threads();

// The threads worth using for work of the given size, when one thread
// should get at least per_thread of it: 1 for small work, else at most
// threads (configured_threads() for kConfiguredThreads), at most items and
// at most work / per_thread. The configuration is read only for work of at
// least twice per_thread, so a small call pays nothing for it.
int32_t threads_for(double work, double per_thread, int32_t items, int32_t threads);

// Calls run(context, item) once for every item in 0 .. items - 1, from the
// calling thread and up to min(threads, items) - 1 helpers (starting those
// not yet running), and returns once every
// item is done and no helper touches context any more. With threads <= 1,
// or while another call is using the helpers, the calling thread runs every
// item in order itself.
void run_items(int32_t items, int32_t threads, void (*run)(void*, int32_t), void* context);

// run_items with a callable body(item).
template <class Body>
void for_each_item(int32_t items, int32_t threads, const Body& body) {
  if (threads <= 1 || items <= 1) {
    for (int32_t item = 0; item < items; ++item) body(item);
    return;
  }
  run_items(items, threads,
            [](void* context, int32_t item) { (*static_cast<const Body*>(context))(item); },
            const_cast<Body*>(&body));
}

// Calls run(first, last) for runs of items 0 .. items - 1 that together
// cover them, each run once: all of them at once with workers <= 1, else
// runs of about equally many items, parts_per_thread of them per thread,
// claimed by the threads in turn (so that a thread that starts late takes
// fewer of them).
template <class Run>
void for_each_run(int32_t items, int32_t workers, int32_t parts_per_thread, const Run& run) {
  if (workers <= 1) {
    run(0, items);
    return;
  }
  const int64_t most = int64_t{workers} * parts_per_thread;
  const int32_t parts = static_cast<int32_t>(most < items ? most : items);
  for_each_item(parts, workers, [&](int32_t part) {
    run(static_cast<int32_t>(int64_t{items} * part / parts),
        static_cast<int32_t>(int64_t{items} * (part + 1) / parts));
  });
}

// Stops and joins the helper threads. Safe to call at any time outside a
// call of run_items, also when none were started.
void release_worker_threads();

// For tests: the number of helper threads alive, and a limit on the number
// that may be started (a negative limit for none): past it, starting a
// thread fails as when the system refuses one.
int32_t worker_threads_alive();
void limit_worker_threads(int32_t limit);

#endif
