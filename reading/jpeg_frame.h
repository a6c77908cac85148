// One JPEG frame decoded in this process with libjpeg, into a host
// array's column order.
#ifndef COLOURPF_JPEG_FRAME_H
#define COLOURPF_JPEG_FRAME_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct FramePipe;

// Decodes the JPEG file into rgb, rows x cols x 3 bytes: the red, green and
// blue planes, each column-major (a rows x cols x 3 uint8 host array).
// libjpeg decodes as GraphicsMagick's defaults do (the slow exact integer
// DCT, smooth upsampling of the chroma), so the frame is imread's byte for
// byte: a grey frame is repeated into the three planes, a CMYK or YCCK
// frame is made red, green and blue as FRAMEIMAGE makes imread's inks
// (each colour round((255 - ink) * ((255 - black) / 255))).
// Returns true when the whole frame was decoded without a warning. Else
// returns false with the reason in reason (at most reason_bytes bytes with
// its ending 0): libjpeg's message, or a size other than rows x cols; rgb
// may then be partly written. Never calls exit, never longjmps past its
// caller; touches nothing but rgb and reason.
bool jpeg_frame_planes(const char* file, int32_t rows, int32_t cols, uint8_t* rgb,
                       char* reason, size_t reason_bytes);

// The rows and cols of the JPEG file from its header (libjpeg reads it up
// to the start of the first scan). Returns false, setting neither, when the
// file is no regular file, cannot be opened, or has no such header: a
// named pipe or a device is never opened, so nothing waits on it.
bool jpeg_frame_size(const char* file, int32_t* rows, int32_t* cols);

// Opens a pipe whose frames are the JPEG files (count names) decoded in this
// process, in turn (jpeg_frame_planes), into the caller's buffers, as many
// frames ahead as there are buffers (see frame_pipe_open_source in
// frame_pipe.h); no program runs. The frames end at the first file that
// cannot be decoded whole or is not rows x cols, and the message is then
// its reason. Returns nullptr with errno set when the thread cannot be
// made.
FramePipe* frame_pipe_open_jpeg(const char* const* files, int32_t count, int32_t rows,
                                int32_t cols, std::vector<uint8_t*> buffers);

#endif
