// Frames from another process's standard output, or decoded here (JPEG
// files, a video), read ahead on a thread of their own while the host works
// on the frame before.
#ifndef COLOURPF_FRAME_PIPE_H
#define COLOURPF_FRAME_PIPE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FramePipe;

// Copies one frame of rows x cols pixels from the planes green, blue, red
// of ffmpeg's gbrp, each column-major (the planes of the transposed frame:
// -vf transpose=0), into the red, green and blue planes of a rows x cols x 3
// host array. Touches nothing else.
void gbr_to_rgb_planes(const uint8_t* gbr, int32_t rows, int32_t cols, uint8_t* rgb);

// Starts the program argv[0] (looked up on PATH) with the arguments argv
// (argc of them; never through a shell, so no character of theirs is
// special) in a process group of its own. Its standard input is the
// input_bytes bytes of input followed by the end (none: an empty input),
// its standard output is cut into frames of rows x cols x 3 bytes
// (see gbr_to_rgb_planes), and the last line it writes to standard error is
// kept. A thread reads up to depth (at least 1) frames ahead. With rows or
// cols 0 the size is not known yet: the program starts at once (its start
// passes while the caller finds the size) and its output waits unread until
// frame_pipe_size gives the size. Returns nullptr with errno set when the
// pipes, the thread or the process cannot be made; nothing is left behind
// then.
FramePipe* frame_pipe_open(const char* const* argv, int32_t argc, const char* input,
                           size_t input_bytes, int32_t rows, int32_t cols, int32_t depth);

// What a pipe with no program calls on its thread for each frame in turn:
// it writes a frame of rows x cols x 3 bytes as red, green and blue planes
// (gbr_to_rgb_planes' result) and returns true, or returns false at the
// end, with the reason in reason ("" at a plain end). It must never call
// the host.
using FrameSource = std::function<bool(uint8_t* frame, std::string* reason)>;

// Opens a pipe whose frames source gives on a thread of its own, into the
// buffers (each of rows x cols x 3 bytes, the caller's, which must outlive
// the pipe), as many frames ahead as there are buffers; with none, into
// depth + 1 buffers of the pipe's own (depth at least 1). source is
// destroyed when the pipe is closed. stop, when given, is called on
// closing, before the thread is waited for: it must make a call of source
// that waits return. Returns nullptr with errno set when the thread cannot
// be made.
FramePipe* frame_pipe_open_source(FrameSource source, int32_t rows, int32_t cols, int32_t depth,
                                  std::function<void()> stop = nullptr,
                                  std::vector<uint8_t*> buffers = {});

// For a pipe of a source: waits for the next frame and gives the buffer
// that holds it, nullptr once the frames have ended. The buffer is the
// caller's until frame_pipe_give_back returns it to be filled again.
const uint8_t* frame_pipe_take(FramePipe* pipe);
void frame_pipe_give_back(FramePipe* pipe, const uint8_t* buffer);

// Gives a pipe opened without a frame size its size and depth (at least 1),
// once; its output is read into frames from then on.
void frame_pipe_size(FramePipe* pipe, int32_t rows, int32_t cols, int32_t depth);

// Waits for the next frame (the size must be known) and copies its rows * cols * 3 bytes into frame
// as red, green and blue planes (gbr_to_rgb_planes). Returns false, writing nothing, when the output ended before
// a whole frame (the process ended, or closed its output).
bool frame_pipe_next(FramePipe* pipe, uint8_t* frame);

// The last line the process wrote to standard error (without its line
// end), at most 1000 bytes, "" when none; complete once frame_pipe_next has
// returned false. Valid until the next call on the pipe.
const char* frame_pipe_message(FramePipe* pipe);

// Ends the process (SIGKILL when it is still running; none for a source),
// waits for it and the thread, and frees the pipe.
void frame_pipe_close(FramePipe* pipe);

#endif
