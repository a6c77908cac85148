/*
 * Runs frames through a pipe that stays ahead of its caller, with one thread per pipe as producer.
 * A pipe with a program has a child process whose output read_ahead cuts into frames, queued in
 * ready and converted as frame_pipe_next takes them. A pipe with a source has no child (pid stays
 * -1), and fill_ahead moves caller-visible buffers between empty and filled. Both kinds share one
 * mutex, one condition variable and the ended flag, which is set last, so frames already queued
 * are still handed out after the end. Closing sets stopping, gets the thread out of its wait and
 * joins it before anything is freed.
 */
#include "reading/frame_pipe.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// The fields from lock to last_line are shared between the thread and the caller's side. The
// descriptors belong to the thread while it runs; frame_pipe_close closes what is left after the
// join.
struct FramePipe {
  pid_t pid = -1;
  int input = -1, output = -1, errors = -1;  // our ends of the child's 0, 1, 2
  int wake = -1;  // an eventfd that tells the thread a slot was freed
  std::string input_text;
  FrameSource source;  // the frames made here, when no program runs
  std::function<void()> stop_source;
  std::vector<std::vector<uint8_t>> own_buffers;  // a source's buffers, where the caller lent none

  std::mutex lock;
  size_t frame_bytes = 0;  // 0 until the size is known
  int32_t rows = 0, cols = 0;
  size_t depth = 1;
  std::condition_variable changed;  // a frame came, or the end
  std::deque<std::vector<uint8_t>> ready;  // frames read ahead, as they came
  std::vector<std::vector<uint8_t>> spare;  // slots to reuse
  std::deque<uint8_t*> filled;  // a source's buffers holding a frame, in order
  std::vector<uint8_t*> empty;  // a source's buffers free to fill
  bool ended = false;                       // no more frames will come
  bool stopping = false;
  std::string message, last_line;  // the message as handed out; the last line seen

  std::thread reader;
};

// For a 2 x 2 frame a plane is 4 bytes: red comes from bytes 8 to 11, green from 0 to 3 and blue
// from 4 to 7. The two arrays must not overlap, as memcpy is used.
void gbr_to_rgb_planes(const uint8_t* gbr, int32_t rows, int32_t cols, uint8_t* rgb) {
  const size_t plane = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  std::memcpy(rgb, gbr + 2 * plane, plane);
  std::memcpy(rgb + plane, gbr, plane);
  std::memcpy(rgb + 2 * plane, gbr + plane, plane);
}

namespace {

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The eventfd keeps its count until it is read, so a wake sent before the thread reaches poll is
// not lost, and several wakes merge into one.
void wake_reader(FramePipe* p) {
  const uint64_t one = 1;
  const ssize_t wrote = write(p->wake, &one, sizeof one);  // fails only on a full counter
  (void)wrote;
}

// Keeps the last complete line of text (and a line still being written
// once the stream ends) in line.
void take_errors(std::string& pending, const char* bytes, size_t count, std::string& line) {
  pending.append(bytes, count);
  size_t end;
  // Both \r and \n end a line, so progress text rewritten with \r counts as lines. With "a\r\nb",
  // "a" is stored, the empty piece between \r and \n is skipped and "b" stays pending.
  while ((end = pending.find_first_of("\r\n")) != std::string::npos) {
    if (end > 0) line = pending.substr(0, std::min<size_t>(end, 1000));
    pending.erase(0, end + 1);
  }
  // Bounds the memory of a stream that sends no line end: past 4096 bytes only the last 1000 are
  // kept.
  if (pending.size() > 4096) pending.erase(0, pending.size() - 1000);
}

// The thread: feeds the input, reads frames while slots are free and the
// error stream always, until the output and the error stream end.
void read_ahead(FramePipe* p) {
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);  // a closed input is EPIPE

  std::vector<uint8_t> staging;
  size_t frame_bytes = 0, staged = 0, fed = 0;
  std::string pending;
  char chunk[4096];
  // The error stream keeps the loop going after the output has closed, so ended is set only once
  // the closing words of the program are in.
  while (p->output >= 0 || p->errors >= 0) {
    bool room;
    {
      std::unique_lock<std::mutex> hold(p->lock);
      if (p->stopping) break;
      // The size and the room are copied under the lock and used after it, so the lock is not held
      // during poll. Only this thread adds to ready, so room found here cannot vanish before the
      // push.
      frame_bytes = p->frame_bytes;
      room = frame_bytes > 0 && p->ready.size() < p->depth;
    }
    if (staging.size() != frame_bytes) staging.resize(frame_bytes);
    // The output is watched while the size is known and a slot is free;
    // the wake-up tells when the size comes or a slot is freed.
    pollfd fds[4];
    // The places in fds shift with what is watched; -1 marks a stream left out of this round,
    // whose revents must not be looked at.
    int n = 0, in_at = -1, out_at = -1, err_at = -1, wake_at = -1;
    if (p->input >= 0) fds[in_at = n++] = {p->input, POLLOUT, 0};
    if (p->output >= 0 && room) fds[out_at = n++] = {p->output, POLLIN, 0};
    if (p->errors >= 0) fds[err_at = n++] = {p->errors, POLLIN, 0};
    // Poll has no timeout, so without this entry the thread could sleep through a freed slot, a
    // new size or the close.
    fds[wake_at = n++] = {p->wake, POLLIN, 0};
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[wake_at].revents) {
      uint64_t count;
      const ssize_t drained = read(p->wake, &count, sizeof count);  // resets the counter
      (void)drained;
    }
    if (in_at >= 0 && fds[in_at].revents) {
      const ssize_t wrote = write(p->input, p->input_text.data() + fed, p->input_text.size() - fed);
      if (wrote > 0) fed += static_cast<size_t>(wrote);
      // A failure such as EPIPE, when the program has closed its input, gives up the rest of the
      // text by counting it as fed, which leads to the close below.
      if (wrote < 0 && errno != EINTR && errno != EAGAIN) fed = p->input_text.size();
      // Closing our end is what gives the program the end of its input.
      if (fed == p->input_text.size()) close_fd(p->input);
    }
    if (err_at >= 0 && fds[err_at].revents) {
      const ssize_t got = read(p->errors, chunk, sizeof chunk);
      if (got > 0) {
        std::lock_guard<std::mutex> hold(p->lock);
        take_errors(pending, chunk, static_cast<size_t>(got), p->last_line);
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        close_fd(p->errors);
      }
    }
    if (out_at >= 0 && fds[out_at].revents) {
      // Asks for no more than the frame still lacks, so a read cannot run into the next frame. A
      // 1080 x 1920 frame has 6220800 bytes and takes at least six reads from a 1 MiB pipe.
      const ssize_t got = read(p->output, staging.data() + staged, frame_bytes - staged);
      if (got > 0) staged += static_cast<size_t>(got);
      // At the end of the output a partly staged frame is dropped, since only a full one is
      // queued.
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
        close_fd(p->output);
        std::lock_guard<std::mutex> hold(p->lock);
        p->changed.notify_all();
      }
      if (staged == frame_bytes) {
        staged = 0;
        std::vector<uint8_t> fresh;
        {
          std::lock_guard<std::mutex> hold(p->lock);
          // Takes over a used slot's memory where there is one; otherwise fresh stays empty and
          // the resize below allocates.
          if (!p->spare.empty()) {
            fresh.swap(p->spare.back());
            p->spare.pop_back();
          }
          p->ready.push_back(std::move(staging));
          p->changed.notify_all();
        }
        staging.swap(fresh);
        staging.resize(frame_bytes);
      }
    }
  }
  std::lock_guard<std::mutex> hold(p->lock);
  // A last line without a line end becomes the message before ended is set, so a caller told of
  // the end finds it in place.
  if (!pending.empty()) p->last_line = pending.substr(0, 1000);
  p->ended = true;
  p->changed.notify_all();
}

// The thread of a pipe with no program: has the source fill the free
// buffers, in the host's planes, until it ends, its reason the message.
void fill_ahead(FramePipe* p) {
  std::string reason;
  while (true) {
    uint8_t* buffer;
    {
      std::unique_lock<std::mutex> hold(p->lock);
      p->changed.wait(hold, [p] { return p->stopping || !p->empty.empty(); });
      if (p->stopping) break;
      buffer = p->empty.back();
      p->empty.pop_back();
    }
    // The source runs without the lock, so frames can be taken and given back while it works. The
    // buffer is in neither list meanwhile.
    const bool made = p->source(buffer, &reason);
    std::lock_guard<std::mutex> hold(p->lock);
    if (!made) {
      p->empty.push_back(buffer);
      p->last_line = reason;
      // Leaving the loop body releases its lock first; the one after the loop takes the same
      // non-recursive mutex.
      break;
    }
    p->filled.push_back(buffer);
    p->changed.notify_all();
  }
  std::lock_guard<std::mutex> hold(p->lock);
  p->ended = true;
  p->changed.notify_all();
}

// Once the thread runs, the caller must hold the lock. The casts come before the product, so it is
// computed in size_t and not in int32_t.
void set_size(FramePipe* p, int32_t rows, int32_t cols, int32_t depth) {
  p->rows = rows;
  p->cols = cols;
  p->depth = static_cast<size_t>(std::max(1, depth));
  p->frame_bytes = 3 * static_cast<size_t>(rows) * static_cast<size_t>(cols);
}

}  // namespace

FramePipe* frame_pipe_open(const char* const* argv, int32_t argc, const char* input,
                           size_t input_bytes, int32_t rows, int32_t cols, int32_t depth) {
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0 || pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 ||
      pipe2(err, O_CLOEXEC) != 0) {
    // The calls to close may change errno, so the cause is saved first. Descriptors not yet made
    // are still -1 and are skipped.
    const int reason = errno;
    for (int fd : {wake, in[0], in[1], out[0], out[1], err[0], err[1]})
      if (fd >= 0) close(fd);
    errno = reason;
    return nullptr;
  }
  // A larger pipe takes a frame in fewer reads; where the system refuses,
  // the default size serves.
  fcntl(out[0], F_SETPIPE_SZ, 1 << 20);

  std::vector<char*> args;
  std::vector<std::string> copies(argv, argv + argc);
  // posix_spawnp wants writable char pointers. These point into copies, which must stay unchanged
  // until the call is done.
  for (std::string& arg : copies) args.push_back(&arg[0]);
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves the close-on-exec flag off the new descriptor, so the program keeps 0, 1 and 2
  // while the pipes' own descriptors close on exec.
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // Ignored signals stay ignored across exec, so these are set back to their defaults whatever the
  // host does with them.
  for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGQUIT}) sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The child's ends must be closed here: while this process held out[1] or err[1], reading would
  // not reach an end when the program exits.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (started != 0) {
    close(wake);
    close(in[1]);
    close(out[0]);
    close(err[0]);
    // posix_spawnp returns its error number and need not set errno.
    errno = started;
    return nullptr;
  }

  FramePipe* p = new FramePipe;
  p->pid = pid;
  p->input = in[1];
  p->output = out[0];
  p->errors = err[0];
  p->wake = wake;
  if (rows > 0 && cols > 0) set_size(p, rows, cols, depth);
  p->input_text.assign(input ? input : "", input ? input_bytes : 0);
  if (p->input_text.empty()) close_fd(p->input);
  try {
    p->reader = std::thread(read_ahead, p);
  } catch (...) {
    // The program runs already, so it is killed and reaped before the pipe is given up. errno is
    // set last, after the calls that could change it.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close_fd(p->input);
    close_fd(p->output);
    close_fd(p->errors);
    close_fd(p->wake);
    delete p;
    errno = EAGAIN;
    return nullptr;
  }
  return p;
}

FramePipe* frame_pipe_open_source(FrameSource source, int32_t rows, int32_t cols, int32_t depth,
                                  std::function<void()> stop, std::vector<uint8_t*> buffers) {
  FramePipe* p = new FramePipe;
  p->source = std::move(source);
  p->stop_source = std::move(stop);
  set_size(p, rows, cols, depth);
  if (buffers.empty()) {
    // One buffer more than depth lets the caller hold one while depth others are filled. The
    // pointers stay good because own_buffers is not resized again.
    p->own_buffers.resize(p->depth + 1);
    for (std::vector<uint8_t>& buffer : p->own_buffers) {
      buffer.resize(p->frame_bytes);
      buffers.push_back(buffer.data());
    }
  }
  p->empty = std::move(buffers);
  try {
    p->reader = std::thread(fill_ahead, p);
  } catch (...) {
    delete p;
    errno = EAGAIN;
    return nullptr;
  }
  return p;
}

void frame_pipe_size(FramePipe* p, int32_t rows, int32_t cols, int32_t depth) {
  {
    std::lock_guard<std::mutex> hold(p->lock);
    if (p->frame_bytes > 0) return;
    set_size(p, rows, cols, depth);
  }
  wake_reader(p);
}

const uint8_t* frame_pipe_take(FramePipe* p) {
  std::unique_lock<std::mutex> hold(p->lock);
  p->changed.wait(hold, [p] { return !p->filled.empty() || p->ended; });
  // Tested by the queue and not by ended, so frames finished before the end still come out.
  if (p->filled.empty()) return nullptr;
  const uint8_t* buffer = p->filled.front();
  p->filled.pop_front();
  return buffer;
}

void frame_pipe_give_back(FramePipe* p, const uint8_t* buffer) {
  std::lock_guard<std::mutex> hold(p->lock);
  p->empty.push_back(const_cast<uint8_t*>(buffer));
  // The condition serves both directions: fill_ahead waits on it for an empty buffer,
  // frame_pipe_take for a filled one.
  p->changed.notify_all();
}

bool frame_pipe_next(FramePipe* p, uint8_t* frame) {
  if (p->pid < 0) {
    const uint8_t* buffer = frame_pipe_take(p);
    if (buffer) {
      std::memcpy(frame, buffer, p->frame_bytes);
      frame_pipe_give_back(p, buffer);
    }
    return buffer != nullptr;
  }
  std::unique_lock<std::mutex> hold(p->lock);
  p->changed.wait(hold, [p] { return !p->ready.empty() || p->ended; });
  if (p->ready.empty()) return false;
  // The slot is moved out so that the planes are copied without the lock. It goes to spare before
  // the wake, ready for the thread to reuse.
  std::vector<uint8_t> slot = std::move(p->ready.front());
  p->ready.pop_front();
  const int32_t rows = p->rows, cols = p->cols;
  hold.unlock();
  gbr_to_rgb_planes(slot.data(), rows, cols, frame);
  hold.lock();
  p->spare.push_back(std::move(slot));
  hold.unlock();
  wake_reader(p);
  return true;
}

const char* frame_pipe_message(FramePipe* p) {
  std::lock_guard<std::mutex> hold(p->lock);
  // Copied because the thread may change last_line at any time, while message changes only here.
  p->message = p->last_line;
  return p->message.c_str();
}

void frame_pipe_close(FramePipe* p) {
  {
    std::lock_guard<std::mutex> hold(p->lock);
    p->stopping = true;
    p->changed.notify_all();
  }
  if (p->pid < 0) {
    // Called without the lock and after stopping is set, so a source that returns now is not
    // called again.
    if (p->stop_source) p->stop_source();
    if (p->reader.joinable()) p->reader.join();
    delete p;
    return;
  }
  wake_reader(p);
  // The wake ends a wait in poll and the kill ends the program. The child is reaped only after the
  // join, further down.
  kill(p->pid, SIGKILL);
  if (p->reader.joinable()) p->reader.join();
  close_fd(p->input);
  close_fd(p->output);
  close_fd(p->errors);
  close_fd(p->wake);
  while (waitpid(p->pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  delete p;
}
