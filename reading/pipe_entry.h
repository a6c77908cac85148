// The host's side of FramePipe's pipes, shared by the entries that open
// them (framepipe, videopipe): a module's open pipes by id, each with the
// host's array its frames are written into, and the calls both entries
// answer alike (the next frame, closing). Included by an entry alone.
#ifndef COLOURPF_PIPE_ENTRY_H
#define COLOURPF_PIPE_ENTRY_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "host/host.h"
#include "reading/frame_pipe.h"

namespace {

struct OpenPipe {
  FramePipe* pipe;
  int32_t rows, cols;
  mxArray* bytes;  // a program's pipe: the host's column each frame is copied into, once sized
  std::vector<mxArray*> buffers;  // a source's pipe: the host's columns its thread fills
  uint64_t given = 0;  // the frames handed out
};

// The pipes open now, by id.
std::map<int32_t, OpenPipe> open_pipes;
int32_t last_id = 0;

void close_pipe(OpenPipe& open) {
  frame_pipe_close(open.pipe);
  if (open.bytes) mxDestroyArray(open.bytes);
  for (mxArray* buffer : open.buffers) mxDestroyArray(buffer);
}

void close_all() {
  for (auto& entry : open_pipes) close_pipe(entry.second);
  open_pipes.clear();
}

// Keeps the pipe under a new id, which it returns.
int32_t add_pipe(FramePipe* pipe, int32_t rows, int32_t cols, mxArray* bytes,
                 std::vector<mxArray*> buffers = {}) {
  open_pipes[++last_id] = {pipe, rows, cols, bytes, std::move(buffers)};
  return last_id;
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
std::map<int32_t, OpenPipe>::iterator find_pipe(const mxArray* id, const HostRefusal& refusal) {
  if (!is_scalar_number(id) || !whole(mxGetScalar(id), 1, INT32_MAX)) host_fail(refusal);
  const auto found = open_pipes.find(static_cast<int32_t>(mxGetScalar(id)));
  if (found == open_pipes.end()) host_fail(refusal);
  return found;
}

// The open pipe whose turn it is of the ids argument, one id or several
// of pipes that take the frames in turn: the first of those that have
// handed out the fewest frames. Refused unless each is the id of an open
// pipe.
OpenPipe& pipe_in_turn(const mxArray* ids, const HostRefusal& refusal) {
  const size_t count = mxGetNumberOfElements(ids);
  if (count == 1) return find_pipe(ids, refusal)->second;
  if (!mxIsDouble(ids) || mxIsComplex(ids) || mxIsSparse(ids) || count == 0) host_fail(refusal);
  OpenPipe* turn = nullptr;
  for (size_t k = 0; k < count; ++k) {
    const double id = mxGetPr(ids)[k];
    if (!whole(id, 1, INT32_MAX)) host_fail(refusal);
    const auto found = open_pipes.find(static_cast<int32_t>(id));
    if (found == open_pipes.end()) host_fail(refusal);
    if (!turn || found->second.given < turn->given) turn = &found->second;
  }
  return *turn;
}

// The texts in the argument (file names, or a program and its
// arguments), refused unless a uint8 row of texts each ended by 0.
std::vector<const char*> file_names(const mxArray* files, const HostRefusal& refusal) {
  const size_t bytes = is_uint8(files) ? mxGetNumberOfElements(files) : 0;
  const char* text = bytes ? static_cast<const char*>(mxGetData(files)) : nullptr;
  if (!bytes || text[bytes - 1] != 0 || text[0] == 0) host_fail(refusal);
  std::vector<const char*> names;
  for (size_t at = 0; at < bytes; at += std::strlen(text + at) + 1) names.push_back(text + at);
  return names;
}

mxArray* create_uint8(mwSize dimensions, const mwSize* sizes) {
  return mxCreateNumericArray(dimensions, sizes, mxUINT8_CLASS, mxREAL);
}

// The uint8 row of the text's bytes (no ending 0).
mxArray* text_bytes(const char* text) {
  const mwSize length[2] = {1, static_cast<mwSize>(std::strlen(text))};
  mxArray* bytes = create_uint8(2, length);
  if (length[1]) std::memcpy(mxGetData(bytes), text, length[1]);
  return bytes;
}

// The one result of the host's function name on the count arguments,
// of which those from the first made on onwards are destroyed.
mxArray* call_host(const char* name, int count, mxArray* arguments[], int first_made) {
  mxArray* result = nullptr;
  mexCallMATLAB(1, &result, count, arguments, name);
  for (int k = first_made; k < count; ++k) mxDestroyArray(arguments[k]);
  return result;
}

// A column of count bytes of zeros made by the host itself (zeros) and
// kept across calls: count / 8 doubles where count is a multiple of 8
// (Octave makes them in a fifth of the time of as many int8 bytes, 0.2
// against 1.0 ms for a 640 x 480 frame), else count int8. Octave converts
// an array made here value by value when it is returned, about a
// millisecond for a 640 x 480 frame; one of its own it hands out as it
// is, and its typecast copies its bytes as one block whatever its class.
mxArray* host_bytes(size_t count) {
  const bool as_doubles = count % 8 == 0;
  mxArray* arguments[3] = {
      mxCreateDoubleScalar(static_cast<double>(as_doubles ? count / 8 : count)),
      mxCreateDoubleScalar(1), mxCreateString(as_doubles ? "double" : "int8")};
  mxArray* bytes = call_host("zeros", 3, arguments, 0);
  mexMakeArrayPersistent(bytes);
  return bytes;
}

// count columns of bytes zero bytes of the host's (see host_bytes), for a
// source's pipe to fill.
std::vector<mxArray*> host_buffers(size_t count, size_t bytes) {
  std::vector<mxArray*> buffers;
  for (size_t k = 0; k < count; ++k) buffers.push_back(host_bytes(bytes));
  return buffers;
}

std::vector<uint8_t*> buffer_data(const std::vector<mxArray*>& buffers) {
  std::vector<uint8_t*> data;
  for (mxArray* buffer : buffers) data.push_back(static_cast<uint8_t*>(mxGetData(buffer)));
  return data;
}

void destroy_all(const std::vector<mxArray*>& arrays) {
  for (mxArray* array : arrays) mxDestroyArray(array);
}

// The frame in bytes (a column of the host's) as a new rows x cols x 3
// uint8 array of the host's: typecast copies the bytes (which a later
// frame overwrites), reshape only gives them the frame's size.
mxArray* frame_array(mxArray* bytes, int32_t rows, int32_t cols) {
  mxArray* as_uint8[2] = {bytes, mxCreateString("uint8")};
  mxArray* column = call_host("typecast", 2, as_uint8, 1);
  mxArray* sizes = mxCreateDoubleMatrix(1, 3, mxREAL);
  mxGetPr(sizes)[0] = rows;
  mxGetPr(sizes)[1] = cols;
  mxGetPr(sizes)[2] = 3;
  mxArray* shaped[2] = {column, sizes};
  return call_host("reshape", 2, shaped, 0);
}

// The pipe's next frame as a host array, nullptr once its frames have
// ended: a source's straight from the buffer its thread filled, a
// program's through open.bytes.
mxArray* next_array(const OpenPipe& open) {
  if (open.buffers.empty()) {
    return frame_pipe_next(open.pipe, static_cast<uint8_t*>(mxGetData(open.bytes)))
               ? frame_array(open.bytes, open.rows, open.cols)
               : nullptr;
  }
  const uint8_t* filled = frame_pipe_take(open.pipe);
  if (!filled) return nullptr;
  mxArray* frame = nullptr;
  for (mxArray* buffer : open.buffers)
    if (mxGetData(buffer) == filled) frame = frame_array(buffer, open.rows, open.cols);
  frame_pipe_give_back(open.pipe, filled);
  return frame;
}

// [frame, message] = MODULE(ids): the next frame of the pipe whose turn
// it is (see pipe_in_turn), 0 x 0 once its frames have ended, and its
// message (uint8); refused when an id is of no open pipe, or the pipe's
// size is not given yet.
void next_frame(int nlhs, mxArray* plhs[], const mxArray* ids, const HostRefusal& unknown,
                const HostRefusal& unsized) {
  OpenPipe& open = pipe_in_turn(ids, unknown);
  if (!open.bytes && open.buffers.empty()) host_fail(unsized);
  plhs[0] = next_array(open);
  if (plhs[0]) {
    ++open.given;
  } else {
    const mwSize none[2] = {0, 0};
    plhs[0] = create_uint8(2, none);
  }
  if (nlhs > 1) plhs[1] = text_bytes(frame_pipe_message(open.pipe));
}

// MODULE('close', id): ends the pipe and forgets its id.
void close_id(mxArray* plhs[], const mxArray* id, const HostRefusal& unknown) {
  const auto found = find_pipe(id, unknown);
  close_pipe(found->second);
  open_pipes.erase(found);
  plhs[0] = mxCreateDoubleMatrix(0, 0, mxREAL);
}

}  // namespace

#endif
