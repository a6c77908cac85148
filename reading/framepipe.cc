// id = framepipe(command, input, [rows cols], depth): starts a program whose
// output is frames (with [] for the size, framepipe(id, [rows cols], depth)
// gives it later); [frame, message] = framepipe(id) gives the next
// one; framepipe('close', id) ends it; id = framepipe(files, [rows cols],
// depth) decodes JPEG files here instead; sizes = framepipe(files) gives
// their sizes from their headers; [id, facts, reason] = framepipe('video', name)
// decodes a video here (see framepipe.m).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "host/host.h"
#include "reading/frame_pipe.h"
#include "reading/jpeg_frame.h"
#include "reading/video_frames.h"

namespace {

enum { IN_COMMAND, IN_INPUT, IN_SIZE, IN_DEPTH };
enum { IN_ID };
enum { IN_CLOSE, IN_CLOSE_ID };
enum { IN_SET_ID, IN_SET_SIZE, IN_SET_DEPTH };
enum { IN_JPEG_FILES, IN_JPEG_SIZE, IN_JPEG_DEPTH };
enum { IN_VIDEO, IN_VIDEO_NAME };
enum { OUT_ID = 0, OUT_FRAME = 0, OUT_MESSAGE, OUT_FACTS = 1, OUT_REASON };

#define REFUSAL(what, text) {"colourpf:framepipe:" what, text}

const HostRefusal kUsage = REFUSAL(
    "inputCount",
    "Usage: id = framepipe(command, input, [rows cols], depth); "
    "id = framepipe(files, [rows cols], depth); sizes = framepipe(files); "
    "framepipe(id, [rows cols], depth); frame = framepipe(id); framepipe('close', id); "
    "[id, facts, reason] = framepipe('video', name);");
const HostRefusal kCommand = REFUSAL(
    "command", "First input must be a uint8 row of the program and its arguments, each ended by 0");
const HostRefusal kFiles = REFUSAL(
    "files", "First input must be a uint8 row of file names, each ended by 0");
const HostRefusal kVideoName = REFUSAL(
    "name", "Second input must be a uint8 row of the video's name, ended by 0");
const HostRefusal kInput = REFUSAL("input", "Second input must be a uint8 array");
const HostRefusal kSize = REFUSAL(
    "size", "Third input must be [rows cols], two whole numbers from 1 with rows*cols*3 below 2^31");
const HostRefusal kDepth = REFUSAL("depth", "Fourth input must be a whole number from 1 to 1000");
const HostRefusal kLaterSize = REFUSAL(
    "size", "Second input must be [rows cols], two whole numbers from 1 with rows*cols*3 below 2^31");
const HostRefusal kLaterDepth = REFUSAL("depth", "Third input must be a whole number from 1 to 1000");
const HostRefusal kId = REFUSAL("id", "The pipe id must be that of an open pipe");
const HostRefusal kSized = REFUSAL("sized", "The pipe's frame size is given already");
const HostRefusal kUnsized = REFUSAL(
    "unsized", "The pipe's frame size must be given (framepipe(id, [rows cols], depth)) before a frame is read");
const HostRefusal kStart = REFUSAL("start", "The program could not be started");

#undef REFUSAL

struct OpenPipe {
  FramePipe* pipe;
  int32_t rows, cols;
  mxArray* bytes;  // the host's int8 column each frame is written into, once sized
};

// The pipes open now, by id.
std::map<int32_t, OpenPipe> open_pipes;
int32_t last_id = 0;

void close_pipe(OpenPipe& open) {
  frame_pipe_close(open.pipe);
  if (open.bytes) mxDestroyArray(open.bytes);
}

void close_all() {
  for (auto& entry : open_pipes) close_pipe(entry.second);
  open_pipes.clear();
}

bool whole(double value, double least, double greatest) {
  return value >= least && value <= greatest && value == std::floor(value);
}

bool is_uint8(const mxArray* array) {
  return mxIsUint8(array) && !mxIsComplex(array) && !mxIsSparse(array);
}

bool is_scalar_number(const mxArray* array) {
  return host_is_real_number(array) && mxGetNumberOfElements(array) == 1;
}

// The open pipe of the id argument, refused when there is none.
std::map<int32_t, OpenPipe>::iterator find_pipe(const mxArray* id) {
  if (!is_scalar_number(id) || !whole(mxGetScalar(id), 1, INT32_MAX)) host_fail(kId);
  const auto found = open_pipes.find(static_cast<int32_t>(mxGetScalar(id)));
  if (found == open_pipes.end()) host_fail(kId);
  return found;
}

mxArray* create_uint8(mwSize dimensions, const mwSize* sizes) {
  return mxCreateNumericArray(dimensions, sizes, mxUINT8_CLASS, mxREAL);
}

// The one result of the host's function name on the count arguments,
// of which those from the first made on onwards are destroyed.
mxArray* call_host(const char* name, int count, mxArray* arguments[], int first_made) {
  mxArray* result = nullptr;
  mexCallMATLAB(1, &result, count, arguments, name);
  for (int k = first_made; k < count; ++k) mxDestroyArray(arguments[k]);
  return result;
}

// A column of count int8 zeros made by the host itself (zeros) and kept
// across calls. Octave converts an array made here value by value when it
// is returned, about a millisecond for a 640 x 480 frame; one of its own
// it hands out as it is, and its typecast copies it as one block.
mxArray* host_bytes(size_t count) {
  mxArray* arguments[3] = {mxCreateDoubleScalar(static_cast<double>(count)),
                           mxCreateDoubleScalar(1), mxCreateString("int8")};
  mxArray* bytes = call_host("zeros", 3, arguments, 0);
  mexMakeArrayPersistent(bytes);
  return bytes;
}

// The frame in open.bytes as a new rows x cols x 3 uint8 array of the
// host's: typecast copies the bytes (which the next frame overwrites),
// reshape only gives them the frame's size.
mxArray* frame_array(const OpenPipe& open) {
  mxArray* as_uint8[2] = {open.bytes, mxCreateString("uint8")};
  mxArray* column = call_host("typecast", 2, as_uint8, 1);
  mxArray* sizes = mxCreateDoubleMatrix(1, 3, mxREAL);
  mxGetPr(sizes)[0] = open.rows;
  mxGetPr(sizes)[1] = open.cols;
  mxGetPr(sizes)[2] = 3;
  mxArray* shaped[2] = {column, sizes};
  return call_host("reshape", 2, shaped, 0);
}

bool is_empty_double(const mxArray* array) {
  return mxIsDouble(array) && mxGetNumberOfElements(array) == 0;
}

// The [rows cols] of the size argument, refused unless two whole numbers
// from 1 whose frame has fewer than 2^31 bytes.
void frame_size(const mxArray* size, const HostRefusal& refusal, int32_t& rows, int32_t& cols) {
  if (!mxIsDouble(size) || mxIsComplex(size) || mxIsSparse(size) ||
      mxGetNumberOfElements(size) != 2)
    host_fail(refusal);
  const double r = mxGetPr(size)[0], c = mxGetPr(size)[1];
  if (!whole(r, 1, INT32_MAX) || !whole(c, 1, INT32_MAX) || r * c * 3 >= 2147483648.0)
    host_fail(refusal);
  rows = static_cast<int32_t>(r);
  cols = static_cast<int32_t>(c);
}

int32_t frame_depth(const mxArray* depth, const HostRefusal& refusal) {
  if (!is_scalar_number(depth) || !whole(mxGetScalar(depth), 1, 1000)) host_fail(refusal);
  return static_cast<int32_t>(mxGetScalar(depth));
}

void open_pipe(mxArray* plhs[], const mxArray* prhs[]) {
  const mxArray* command = IN(COMMAND);
  const size_t bytes = is_uint8(command) ? mxGetNumberOfElements(command) : 0;
  const char* text = bytes ? static_cast<const char*>(mxGetData(command)) : nullptr;
  if (!bytes || text[bytes - 1] != 0 || text[0] == 0) host_fail(kCommand);
  if (!is_uint8(IN(INPUT))) host_fail(kInput);
  int32_t rows = 0, cols = 0;
  if (!is_empty_double(IN(SIZE))) frame_size(IN(SIZE), kSize, rows, cols);
  const int32_t depth = frame_depth(IN(DEPTH), kDepth);

  std::vector<const char*> argv;
  for (size_t at = 0; at < bytes; at += std::strlen(text + at) + 1) argv.push_back(text + at);
  const size_t input_bytes = mxGetNumberOfElements(IN(INPUT));
  const char* input =
      input_bytes ? static_cast<const char*>(mxGetData(IN(INPUT))) : nullptr;
  host_at_exit(close_all);
  mxArray* frame_bytes = rows ? host_bytes(3 * static_cast<size_t>(rows) * cols) : nullptr;
  FramePipe* pipe = frame_pipe_open(argv.data(), static_cast<int32_t>(argv.size()), input,
                                    input_bytes, rows, cols, depth);
  if (!pipe) {
    const int reason = errno;
    if (frame_bytes) mxDestroyArray(frame_bytes);
    mexErrMsgIdAndTxt(kStart.identifier, "The program %s could not be started: %s", text,
                      std::strerror(reason));
  }
  const int32_t id = ++last_id;
  open_pipes[id] = {pipe, rows, cols, frame_bytes};
  OUT(ID) = mxCreateDoubleMatrix(1, 1, mxREAL);
  mxGetPr(OUT(ID))[0] = id;
}

// The names in the files argument, refused unless a uint8 row of names
// each ended by 0.
std::vector<const char*> file_names(const mxArray* files) {
  const size_t bytes = is_uint8(files) ? mxGetNumberOfElements(files) : 0;
  const char* text = bytes ? static_cast<const char*>(mxGetData(files)) : nullptr;
  if (!bytes || text[bytes - 1] != 0 || text[0] == 0) host_fail(kFiles);
  std::vector<const char*> names;
  for (size_t at = 0; at < bytes; at += std::strlen(text + at) + 1) names.push_back(text + at);
  return names;
}

void open_jpeg(mxArray* plhs[], const mxArray* prhs[]) {
  const std::vector<const char*> names = file_names(IN(JPEG_FILES));
  int32_t rows, cols;
  frame_size(IN(JPEG_SIZE), kLaterSize, rows, cols);
  const int32_t depth = frame_depth(IN(JPEG_DEPTH), kLaterDepth);

  host_at_exit(close_all);
  mxArray* frame_bytes = host_bytes(3 * static_cast<size_t>(rows) * cols);
  FramePipe* pipe = frame_pipe_open_jpeg(names.data(), static_cast<int32_t>(names.size()), rows,
                                         cols, depth);
  if (!pipe) {
    const int reason = errno;
    mxDestroyArray(frame_bytes);
    mexErrMsgIdAndTxt(kStart.identifier, "The JPEG decoding could not be started: %s",
                      std::strerror(reason));
  }
  const int32_t id = ++last_id;
  open_pipes[id] = {pipe, rows, cols, frame_bytes};
  OUT(ID) = mxCreateDoubleMatrix(1, 1, mxREAL);
  mxGetPr(OUT(ID))[0] = id;
}

// The [rows; cols] of each JPEG file of the files argument (a 2 x N
// double), [0; 0] where its header gives none (see jpeg_frame_size).
void jpeg_sizes(mxArray* plhs[], const mxArray* prhs[]) {
  const std::vector<const char*> names = file_names(IN(JPEG_FILES));
  OUT(ID) = mxCreateDoubleMatrix(2, names.size(), mxREAL);
  double* sizes = mxGetPr(OUT(ID));
  for (size_t k = 0; k < names.size(); ++k) {
    int32_t rows = 0, cols = 0;
    if (jpeg_frame_size(names[k], &rows, &cols)) {
      sizes[2 * k] = rows;
      sizes[2 * k + 1] = cols;
    }
  }
}

// The uint8 row of the text's bytes (no ending 0).
mxArray* text_bytes(const char* text) {
  const mwSize length[2] = {1, static_cast<mwSize>(std::strlen(text))};
  mxArray* bytes = create_uint8(2, length);
  if (length[1]) std::memcpy(mxGetData(bytes), text, length[1]);
  return bytes;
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
// take its frames in turn (see video_next_frame), two where the machine has
// the cores and the video the frames, each on a thread of its own and as
// many frames ahead as fit in 64 MB for all (at most 8); ids is empty
// where they are not.
void open_video(mxArray* plhs[], const mxArray* prhs[]) {
  const std::vector<const char*> names = file_names(IN(VIDEO_NAME));
  if (names.size() != 1) host_fail(kVideoName);

  int32_t turns = std::thread::hardware_concurrency() > 1 ? 2 : 1;
  VideoFacts facts;
  VideoFault fault;
  char reason[1000];
  VideoFile* opened = video_open(names[0], turns, &facts, &fault, reason, sizeof reason);
  const double frame_bytes = 3.0 * facts.rows * facts.cols;
  if (opened && frame_bytes >= 2147483648.0) {
    video_close(opened);
    opened = nullptr;
  } else if (opened && (facts.count < turns || 64e6 < turns * frame_bytes)) {
    // Too few frames or too large ones for two: one thread takes them all.
    video_close(opened);
    turns = 1;
    opened = video_open(names[0], turns, &facts, &fault, reason, sizeof reason);
  }
  std::vector<int32_t> ids;
  if (opened) {
    host_at_exit(close_all);
    const int32_t depth = static_cast<int32_t>(
        std::max(1.0, std::min(8.0, std::floor(64e6 / (turns * frame_bytes)))));
    std::shared_ptr<VideoFile> video(opened, video_close);
    for (int32_t turn = 0; turn < turns; ++turn) {
      mxArray* bytes = host_bytes(static_cast<size_t>(frame_bytes));
      FramePipe* pipe = frame_pipe_open_source(
          [video, turn](uint8_t* frame, std::string* why) {
            return video_next_frame(video.get(), turn, frame, why);
          },
          facts.rows, facts.cols, depth, [video] { video_abandon(video.get()); });
      if (!pipe) {
        const int why = errno;
        mxDestroyArray(bytes);
        for (int32_t id : ids) {
          close_pipe(open_pipes[id]);
          open_pipes.erase(id);
        }
        mexErrMsgIdAndTxt(kStart.identifier, "The video decoding could not be started: %s",
                          std::strerror(why));
      }
      ids.push_back(++last_id);
      open_pipes[last_id] = {pipe, facts.rows, facts.cols, bytes};
    }
  }
  OUT(ID) = mxCreateDoubleMatrix(1, ids.size(), mxREAL);
  for (size_t k = 0; k < ids.size(); ++k) mxGetPr(OUT(ID))[k] = ids[k];
  OUT(FACTS) = video_facts(facts, fault);
  OUT(REASON) = text_bytes(reason);
}

void size_pipe(const mxArray* prhs[]) {
  OpenPipe& open = find_pipe(IN(SET_ID))->second;
  int32_t rows, cols;
  frame_size(IN(SET_SIZE), kLaterSize, rows, cols);
  const int32_t depth = frame_depth(IN(SET_DEPTH), kLaterDepth);
  if (open.bytes) host_fail(kSized);
  open.bytes = host_bytes(3 * static_cast<size_t>(rows) * cols);
  open.rows = rows;
  open.cols = cols;
  frame_pipe_size(open.pipe, rows, cols, depth);
}

void next_frame(int nlhs, mxArray* plhs[], const mxArray* prhs[]) {
  const OpenPipe& open = find_pipe(IN(ID))->second;
  if (!open.bytes) host_fail(kUnsized);
  if (frame_pipe_next(open.pipe, static_cast<uint8_t*>(mxGetData(open.bytes)))) {
    OUT(FRAME) = frame_array(open);
  } else {
    const mwSize none[2] = {0, 0};
    OUT(FRAME) = create_uint8(2, none);
  }
  if (nlhs > 1) {
    OUT(MESSAGE) = text_bytes(frame_pipe_message(open.pipe));
  }
}

}  // namespace

HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs == 3 && is_uint8(IN(JPEG_FILES))) {
    open_jpeg(plhs, prhs);
  } else if (nrhs == 3) {
    size_pipe(prhs);
    OUT(ID) = mxCreateDoubleMatrix(0, 0, mxREAL);
  } else if (nrhs == 4) {
    open_pipe(plhs, prhs);
  } else if (nrhs == 1 && is_uint8(IN(JPEG_FILES))) {
    jpeg_sizes(plhs, prhs);
  } else if (nrhs == 1) {
    next_frame(nlhs, plhs, prhs);
  } else if (nrhs == 2 && !mxIsNumeric(IN(VIDEO)) && is_uint8(IN(VIDEO_NAME))) {
    open_video(plhs, prhs);
  } else if (nrhs == 2 && !mxIsNumeric(IN(CLOSE))) {
    const auto found = find_pipe(IN(CLOSE_ID));
    close_pipe(found->second);
    open_pipes.erase(found);
    OUT(ID) = mxCreateDoubleMatrix(0, 0, mxREAL);
  } else {
    host_fail(kUsage);
  }
}
