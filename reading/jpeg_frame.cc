#include "reading/jpeg_frame.h"

#include "reading/frame_pipe.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <sys/stat.h>

namespace {

// libjpeg's error manager, made to come back here: an error jumps back to
// jpeg_frame_planes (never exit), a warning is counted and its text kept.
struct Errors {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  int warnings = 0;
  char text[JMSG_LENGTH_MAX] = "";
};

void on_error(j_common_ptr info) {
  Errors* errors = reinterpret_cast<Errors*>(info->err);
  (*info->err->format_message)(info, errors->text);
  std::longjmp(errors->back, 1);
}

void on_message(j_common_ptr info, int level) {
  Errors* errors = reinterpret_cast<Errors*>(info->err);
  if (level >= 0) return;  // trace messages
  if (errors->warnings++ == 0) (*info->err->format_message)(info, errors->text);
}

// Makes libjpeg report to errors (see Errors).
void report_to(jpeg_decompress_struct& info, Errors& errors) {
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = on_error;
  errors.manager.emit_message = on_message;
}

// Reads the header of stream into info, which report_to has set up.
void read_header(jpeg_decompress_struct& info, std::FILE* stream) {
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, stream);
  jpeg_read_header(&info, TRUE);
}

void release(jpeg_decompress_struct& info, std::FILE* stream) {
  jpeg_destroy_decompress(&info);
  std::fclose(stream);
}

void set_reason(char* reason, size_t reason_bytes, const char* text) {
  if (reason_bytes) std::snprintf(reason, reason_bytes, "%s", text);
}

// The byte FRAMEIMAGE makes of an ink and the black, as the host computes
// it in doubles and rounds it to uint8.
uint8_t from_inks(int ink, int black) {
  return static_cast<uint8_t>(std::round((255.0 - ink) * ((255.0 - black) / 255.0)));
}

// Writes the lines [first, first + count) of a frame, each cols pixels of
// channels bytes, into the column-major planes of rgb (rows x cols x 3).
void scatter_lines(const uint8_t* lines, int32_t first, int32_t count, int32_t rows,
                   int32_t cols, int channels, bool inverted_inks, uint8_t* rgb) {
  const size_t plane = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  const size_t line_bytes = static_cast<size_t>(cols) * channels;
  for (int32_t x = 0; x < cols; ++x) {
    const size_t column = static_cast<size_t>(x) * rows + first;
    for (int32_t y = 0; y < count; ++y) {
      const uint8_t* pixel = lines + y * line_bytes + static_cast<size_t>(x) * channels;
      uint8_t r, g, b;
      if (channels == 1) {
        r = g = b = pixel[0];
      } else if (channels == 3) {
        r = pixel[0], g = pixel[1], b = pixel[2];
      } else {
        // An Adobe CMYK frame holds its inks inverted; imread gives the inks.
        const int flip = inverted_inks ? 255 : 0;
        const int black = flip ^ pixel[3];
        r = from_inks(flip ^ pixel[0], black);
        g = from_inks(flip ^ pixel[1], black);
        b = from_inks(flip ^ pixel[2], black);
      }
      rgb[column + y] = r;
      rgb[plane + column + y] = g;
      rgb[2 * plane + column + y] = b;
    }
  }
}

// The lines decoded at once before they are scattered into the columns,
// so that each column is written a run of bytes at a time.
constexpr int32_t kBlockLines = 16;

}  // namespace

bool jpeg_frame_planes(const char* file, int32_t rows, int32_t cols, uint8_t* rgb,
                       char* reason, size_t reason_bytes) {
  std::FILE* stream = std::fopen(file, "rb");
  if (!stream) {
    set_reason(reason, reason_bytes, std::strerror(errno));
    return false;
  }
  // Sized before the setjmp, so that a jump back finds it as it was.
  std::vector<uint8_t> lines(static_cast<size_t>(cols) * 4 * kBlockLines);
  jpeg_decompress_struct info;
  Errors errors;
  report_to(info, errors);
  if (setjmp(errors.back)) {
    release(info, stream);
    set_reason(reason, reason_bytes, errors.text);
    return false;
  }
  read_header(info, stream);
  const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = inks ? JCS_CMYK
                         : info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE
                                                                  : JCS_RGB;
  info.dct_method = JDCT_ISLOW;
  info.do_fancy_upsampling = TRUE;
  jpeg_start_decompress(&info);
  bool whole = false;
  if (static_cast<int32_t>(info.output_height) != rows ||
      static_cast<int32_t>(info.output_width) != cols) {
    std::snprintf(errors.text, sizeof errors.text, "it is %u x %u, unlike the first frame (%d x %d)",
                  info.output_width, info.output_height, cols, rows);
  } else {
    const int channels = info.output_components;
    const size_t line_bytes = static_cast<size_t>(cols) * channels;
    JSAMPROW pointers[kBlockLines];
    for (int32_t y = 0; y < kBlockLines; ++y) pointers[y] = lines.data() + y * line_bytes;
    while (info.output_scanline < info.output_height) {
      const int32_t first = static_cast<int32_t>(info.output_scanline);
      const int32_t count = std::min<int32_t>(kBlockLines, rows - first);
      int32_t got = 0;
      while (got < count)
        got += static_cast<int32_t>(jpeg_read_scanlines(&info, pointers + got, count - got));
      scatter_lines(lines.data(), first, count, rows, cols, channels, info.saw_Adobe_marker, rgb);
    }
    jpeg_finish_decompress(&info);
    whole = errors.warnings == 0;
  }
  release(info, stream);
  if (!whole) set_reason(reason, reason_bytes, errors.text);
  return whole;
}

bool jpeg_frame_size(const char* file, int32_t* rows, int32_t* cols) {
  struct stat about;
  if (stat(file, &about) != 0 || !S_ISREG(about.st_mode)) return false;
  std::FILE* stream = std::fopen(file, "rb");
  if (!stream) return false;
  jpeg_decompress_struct info;
  Errors errors;
  report_to(info, errors);
  if (setjmp(errors.back)) {
    release(info, stream);
    return false;
  }
  read_header(info, stream);
  *rows = static_cast<int32_t>(info.image_height);
  *cols = static_cast<int32_t>(info.image_width);
  release(info, stream);
  return true;
}

FramePipe* frame_pipe_open_jpeg(const char* const* files, int32_t count, int32_t rows,
                                int32_t cols, std::vector<uint8_t*> buffers) {
  std::vector<std::string> names(files, files + count);
  size_t next = 0;
  const int32_t depth = static_cast<int32_t>(buffers.size());
  return frame_pipe_open_source(
      [names, next, rows, cols](uint8_t* frame, std::string* reason) mutable {
        char text[1000] = "";
        if (next == names.size()) return false;
        if (jpeg_frame_planes(names[next++].c_str(), rows, cols, frame, text, sizeof text))
          return true;
        *reason = text;
        return false;
      },
      rows, cols, depth, nullptr, std::move(buffers));
}
