// The frames of a video file decoded in this process by libavformat and
// libavcodec, converted by libswscale as ffmpeg's -vf format=gbrp does, into
// a host array's column order.
#ifndef COLOURPF_VIDEO_FRAMES_H
#define COLOURPF_VIDEO_FRAMES_H

#include <cstddef>
#include <cstdint>
#include <string>

struct VideoFile;

// What video_open found in the file's first video stream.
struct VideoFacts {
  int32_t rows = 0, cols = 0;  // as shown: swapped when the display matrix turns a quarter
  int64_t count = 0;           // the coded frames the container lists, else its packets counted
  bool turned = false;         // a display matrix turns or flips the frames
  bool decodable = false;      // decoded here: a decoder, a pixel format libswscale takes, not turned
};

enum class VideoFault {
  kNone,        // read: facts filled
  kUnreadable,  // no container libavformat can read (reason says why)
  kNoStream,    // no video stream
};

// Opens the file and reads the facts of its first video stream (as ffprobe
// -select_streams v:0 does: the stream's frame count, else its packets
// counted; the size; the display matrix). Returns the open video, ready to
// give its frames from the first, when facts->decodable; else nullptr
// (fault kNone: the facts are read, but the frames are not decoded here).
// When the file cannot be read, returns nullptr with the fault and the
// reason in reason (at most reason_bytes bytes with its ending 0): the
// first error libavformat logged, else "FILE: " and its error's text, as
// ffprobe words it. libav* messages are never printed.
// The frames are shared among turns threads (at least 1) that take them in
// turn (see video_next_frame).
VideoFile* video_open(const char* file, int32_t turns, VideoFacts* facts, VideoFault* fault,
                      char* reason, size_t reason_bytes);

// Decodes the next frame of the video of this turn (0 to turns - 1: the
// frames turn, turn + turns, turn + 2 turns, ..., counted from 0) into rgb,
// rows x cols x 3 bytes: the red, green and blue planes, each column-major (a
// rows x cols x 3 uint8 host array). A call waits for the frames before its
// turn's to be decoded; the decoding is done by one turn at a time, the
// conversion beside the others'. The frame is that of ffmpeg -i FILE -map
// 0:v:0 -vf format=gbrp,transpose=0 -fps_mode passthrough, bit for bit:
// every frame the decoder gives, in its order, converted by libswscale with
// ffmpeg's settings (bicubic, the frame's own colour matrix and range);
// packets the decoder refuses are skipped, as ffmpeg does. Returns false at
// the end of the frames (for every turn from then on), writing nothing:
// reason is then "" at the end of the file, else the cause (a frame of
// another size). Each turn is called from one thread at a time; touches
// nothing but rgb, reason and the video.
bool video_next_frame(VideoFile* video, int32_t turn, uint8_t* rgb, std::string* reason);

// Ends the frames for every turn: a call waiting for its turn returns false.
void video_abandon(VideoFile* video);

// Frees the video, once no call is running.
void video_close(VideoFile* video);

// Writes the plane (rows lines of cols bytes, line_bytes apart) column by
// column into out (cols columns of rows bytes): out[x * rows + y] is
// plane[y * line_bytes + x].
void transpose_plane(const uint8_t* plane, ptrdiff_t line_bytes, int32_t rows, int32_t cols,
                     uint8_t* out);

#endif
