// [ids, facts, reason] = videopipe(name): opens a video and decodes its
// frames in this process, on threads that take them in turn; [frame,
// message] = videopipe(id) gives a pipe's next one (videopipe(ids), the
// video's next one); videopipe('close', id) ends it (see videopipe.m).
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "reading/frame_pipe.h"
#include "reading/pipe_entry.h"
#include "reading/video_frames.h"

namespace {

enum { IN_NAME };
enum { IN_ID };
enum { IN_CLOSE, IN_CLOSE_ID };
enum { OUT_IDS, OUT_FACTS, OUT_REASON };

#define REFUSAL(what, text) {"colourpf:videopipe:" what, text}

const HostRefusal kUsage = REFUSAL(
    "inputCount",
    "Usage: [ids, facts, reason] = videopipe(name); frame = videopipe(id); videopipe('close', id);");
const HostRefusal kName = REFUSAL(
    "name", "First input must be a uint8 row of the video's name, ended by 0");
const HostRefusal kId = REFUSAL("id", "The pipe id must be that of an open pipe");
const HostRefusal kStart = REFUSAL("start", "The video decoding could not be started");

#undef REFUSAL

// The frames a pipe reads ahead at most, and all the pipes of a video
// together. Each is a column the host makes when the pipe opens (a
// millisecond or two for a 640 x 480 frame) and saves a copy of every
// frame; the decoding, faster than the tracking, needs few in hand.
constexpr double kMostAhead = 4;
constexpr double kMostAheadInAll = 8;

// The threads that take a video's frames in turn at most: the decoding is
// one thread's at a time (libavcodec's own threads beside it), the
// conversion, the larger part, runs on every thread at once. Four read
// faster alone but took cores from the tracker's own threads: the rate
// with the tracking was lower than with two (docs/reading.md).
constexpr int32_t kMostTurns = 2;

// The cores this process may run on (its affinity, as the host's nproc
// counts them), at least 1.
int32_t usable_cores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
  return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

// The facts of a video as a double row [rows cols count turned fault]:
// the size as shown, the frame count, 1 when the display matrix turns or
// flips the frames, the fault 0 (none), 1 (unreadable) or 2 (no video
// stream).
mxArray* video_facts(const VideoFacts& facts, VideoFault fault) {
  mxArray* out = mxCreateDoubleMatrix(1, 5, mxREAL);
  double* row = mxGetPr(out);
  row[0] = facts.rows;
  row[1] = facts.cols;
  row[2] = static_cast<double>(facts.count);
  row[3] = facts.turned;
  row[4] = fault == VideoFault::kUnreadable ? 1 : fault == VideoFault::kNoStream ? 2 : 0;
  return out;
}

// Opens the video and, where its frames are decoded here, the pipes that
// take its frames in turn (see video_next_frame): as many as the machine's
// cores, at most kMostTurns, no more than the video's frames and than 64 MB
// room for a frame each, each on a thread of its own and as many frames
// ahead as fit in 64 MB for all (at most kMostAhead, and kMostAheadInAll
// together, but 2 each), into columns of the host's. ids is empty where
// the frames are not decoded here.
void open_video(mxArray* plhs[], const mxArray* prhs[]) {
  const std::vector<const char*> names = file_names(IN(NAME), kName);
  if (names.size() != 1) host_fail(kName);

  int32_t turns = std::min(kMostTurns, usable_cores());
  VideoFacts facts;
  VideoFault fault;
  char reason[1000];
  VideoFile* opened = video_open(names[0], turns, &facts, &fault, reason, sizeof reason);
  const double frame_bytes = 3.0 * facts.rows * facts.cols;
  const int32_t fitting = static_cast<int32_t>(std::max(
      1.0, std::min({static_cast<double>(turns), static_cast<double>(facts.count),
                     std::floor(64e6 / frame_bytes)})));
  if (opened && frame_bytes >= 2147483648.0) {
    video_close(opened);
    opened = nullptr;
  } else if (opened && fitting < turns) {
    video_close(opened);
    turns = fitting;
    opened = video_open(names[0], turns, &facts, &fault, reason, sizeof reason);
  }
  std::vector<int32_t> ids;
  if (opened) {
    host_at_exit(close_all);
    const int32_t depth = static_cast<int32_t>(std::max(
        1.0, std::min({kMostAhead, std::max(2.0, std::floor(kMostAheadInAll / turns)),
                       std::floor(64e6 / (turns * frame_bytes))})));
    const std::shared_ptr<VideoFile> video(opened, video_close);
    for (int32_t turn = 0; turn < turns; ++turn) {
      const std::vector<mxArray*> buffers = host_buffers(depth, static_cast<size_t>(frame_bytes));
      FramePipe* pipe = frame_pipe_open_source(
          [video, turn](uint8_t* frame, std::string* why) {
            return video_next_frame(video.get(), turn, frame, why);
          },
          facts.rows, facts.cols, depth, [video] { video_abandon(video.get()); },
          buffer_data(buffers));
      if (!pipe) {
        const int why = errno;
        destroy_all(buffers);
        for (int32_t id : ids) {
          close_pipe(open_pipes[id]);
          open_pipes.erase(id);
        }
        mexErrMsgIdAndTxt(kStart.identifier, "The video decoding could not be started: %s",
                          std::strerror(why));
      }
      ids.push_back(add_pipe(pipe, facts.rows, facts.cols, nullptr, buffers));
    }
  }
  OUT(IDS) = mxCreateDoubleMatrix(1, ids.size(), mxREAL);
  std::copy(ids.begin(), ids.end(), mxGetPr(OUT(IDS)));
  OUT(FACTS) = video_facts(facts, fault);
  OUT(REASON) = text_bytes(reason);
}

}  // namespace

HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs == 1 && is_uint8(IN(NAME))) {
    open_video(plhs, prhs);
  } else if (nrhs == 1) {
    next_frame(nlhs, plhs, IN(ID), kId, kId);
  } else if (nrhs == 2 && !mxIsNumeric(IN(CLOSE))) {
    close_id(plhs, IN(CLOSE_ID), kId);
  } else {
    host_fail(kUsage);
  }
}
