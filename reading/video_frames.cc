#include "reading/video_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

// A frame's conversion into planes green, blue, red: libswscale's context,
// made for the frames' pixel format, colour matrix and range (made again
// when they change), and the planes it writes.
struct Conversion {
  SwsContext* context = nullptr;
  int format = -1, space = -1, range = -1;
  AVFrame* frame = nullptr;   // the decoded frame being converted
  AVFrame* planes = nullptr;  // gbrp
};

struct VideoFile {
  AVFormatContext* format = nullptr;
  AVCodecContext* decoder = nullptr;
  AVPacket* packet = nullptr;
  int stream = -1;
  int32_t rows = 0, cols = 0;
  bool draining = false;  // the file has ended: the decoder gives what it holds

  std::mutex lock;  // the decoding and the fields below, shared by the turns
  std::condition_variable turn_changed;
  int64_t next = 0;    // the frame decoded next (0 for the first)
  bool ended = false;  // no more frames, for any turn
  std::vector<Conversion> turns;
};

namespace {

// libav*'s messages: the first error logged on this thread while a sink is
// set, its first line; every other message is dropped, so nothing is
// printed into the host's window.
struct LogSink {
  std::string text;
  bool complete = false;
};
thread_local LogSink* log_sink = nullptr;

void on_log(void*, int level, const char* format, va_list arguments) {
  LogSink* sink = log_sink;
  if (!sink || sink->complete || level > AV_LOG_ERROR) return;
  char line[1024];
  std::vsnprintf(line, sizeof line, format, arguments);
  sink->text += line;
  const size_t end = sink->text.find_first_of("\r\n");
  if (end != std::string::npos) {
    sink->text.erase(end);
    sink->complete = true;
  }
}

// Sets this thread's sink for as long as it lives.
struct Logging {
  LogSink sink;
  Logging() {
    static std::once_flag set;
    std::call_once(set, [] { av_log_set_callback(on_log); });
    log_sink = &sink;
  }
  ~Logging() { log_sink = nullptr; }
};

void set_reason(char* reason, size_t reason_bytes, const std::string& text) {
  if (reason_bytes) std::snprintf(reason, reason_bytes, "%s", text.c_str());
}

std::string error_text(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = "";
  av_strerror(error, text, sizeof text);
  return text;
}

// True when the display matrix is other than the identity (a turn or a
// flip), which ffmpeg applies before any other filter.
bool turns_or_flips(const int32_t* matrix) {
  static const int32_t identity[9] = {1 << 16, 0, 0, 0, 1 << 16, 0, 0, 0, 1 << 30};
  return std::memcmp(matrix, identity, sizeof identity) != 0;
}

// The stream's packets in the file from where it is read now.
int64_t count_packets(AVFormatContext* format, int stream) {
  AVPacket* packet = av_packet_alloc();
  int64_t count = 0;
  while (packet && av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == stream) ++count;
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  return count;
}

void free_video(VideoFile* video) {
  for (Conversion& turn : video->turns) {
    sws_freeContext(turn.context);
    av_frame_free(&turn.frame);
    av_frame_free(&turn.planes);
  }
  av_packet_free(&video->packet);
  avcodec_free_context(&video->decoder);
  avformat_close_input(&video->format);
  delete video;
}

// Each turn's frames: the decoded one and the planes it is converted into.
bool make_turns(VideoFile* video, int32_t turns) {
  video->turns.resize(static_cast<size_t>(turns));
  for (Conversion& turn : video->turns) {
    turn.frame = av_frame_alloc();
    turn.planes = av_frame_alloc();
    if (!turn.frame || !turn.planes) return false;
    turn.planes->format = AV_PIX_FMT_GBRP;
    turn.planes->width = video->cols;
    turn.planes->height = video->rows;
    if (av_frame_get_buffer(turn.planes, 0) < 0) return false;
  }
  return true;
}

// Opens the decoder of the video's stream with the threads ffmpeg would
// use (frame threads, whose frames are the same bits as one thread's),
// at most 4.
bool open_decoder(VideoFile* video, const AVCodec* codec) {
  const AVStream* stream = video->format->streams[video->stream];
  video->decoder = avcodec_alloc_context3(codec);
  video->packet = av_packet_alloc();
  if (!video->decoder || !video->packet) return false;
  if (avcodec_parameters_to_context(video->decoder, stream->codecpar) < 0) return false;
  video->decoder->pkt_timebase = stream->time_base;
  video->decoder->thread_count =
      static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  return avcodec_open2(video->decoder, codec, nullptr) >= 0;
}

// Makes turn.context fit the frame, as ffmpeg's scale filter sets up
// libswscale for -vf format=gbrp: bicubic (ffmpeg's default flags), the
// input's colour matrix as the frame states it (unstated: BT.601), its range
// where stated.
bool fit_conversion(Conversion& turn, const AVFrame* frame) {
  if (turn.context && frame->format == turn.format && frame->colorspace == turn.space &&
      frame->color_range == turn.range)
    return true;
  sws_freeContext(turn.context);
  turn.context = sws_getContext(frame->width, frame->height,
                                static_cast<AVPixelFormat>(frame->format), frame->width,
                                frame->height, AV_PIX_FMT_GBRP, SWS_BICUBIC, nullptr, nullptr,
                                nullptr);
  if (!turn.context) return false;
  int* inverse_table;
  int* table;
  int in_full, out_full, brightness, contrast, saturation;
  sws_getColorspaceDetails(turn.context, &inverse_table, &in_full, &table, &out_full,
                           &brightness, &contrast, &saturation);
  const int space = frame->colorspace < 1 || frame->colorspace > 10 || frame->colorspace == 8
                        ? AVCOL_SPC_BT470BG
                        : frame->colorspace;
  const int* coefficients = sws_getCoefficients(space);
  if (frame->color_range != AVCOL_RANGE_UNSPECIFIED)
    in_full = frame->color_range == AVCOL_RANGE_JPEG;
  sws_setColorspaceDetails(turn.context, coefficients, in_full, coefficients, out_full,
                           brightness, contrast, saturation);
  turn.format = frame->format;
  turn.space = frame->colorspace;
  turn.range = frame->color_range;
  return true;
}

// Converts the turn's frame into green, blue and red planes and writes
// them column by column into rgb, red first.
bool frame_planes(Conversion& turn, int32_t rows, int32_t cols, uint8_t* rgb) {
  const AVFrame* frame = turn.frame;
  if (!fit_conversion(turn, frame)) return false;
  sws_scale(turn.context, frame->data, frame->linesize, 0, frame->height, turn.planes->data,
            turn.planes->linesize);
  const size_t plane = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  const int gbr_of_rgb[3] = {2, 0, 1};
  for (int c = 0; c < 3; ++c)
    transpose_plane(turn.planes->data[gbr_of_rgb[c]], turn.planes->linesize[gbr_of_rgb[c]], rows,
                    cols, rgb + c * plane);
  return true;
}

// Decodes the video's next frame into frame: false at the end of the
// frames. Packets the decoder refuses are skipped, and a read error is
// taken for the end of the file, as ffmpeg does. (A decoder's frame
// threads report a packet they refused later, when a frame is asked for:
// the frames after it still come, while the file is read and after.)
bool decode_next(VideoFile* video, AVFrame* frame) {
  int failed = 0;  // frames failed on in a row: a decoder that fails on and on gets a packet
  while (true) {
    const int received = avcodec_receive_frame(video->decoder, frame);
    if (received == 0) return true;
    if (received == AVERROR_EOF) return false;
    if (received != AVERROR(EAGAIN) && ++failed < 64) continue;  // a frame it failed on
    failed = 0;
    if (video->draining) return false;
    if (av_read_frame(video->format, video->packet) < 0) {
      video->draining = true;
      avcodec_send_packet(video->decoder, nullptr);
      continue;
    }
    if (video->packet->stream_index == video->stream)
      avcodec_send_packet(video->decoder, video->packet);
    av_packet_unref(video->packet);
  }
}

}  // namespace

void transpose_plane(const uint8_t* plane, ptrdiff_t line_bytes, int32_t rows, int32_t cols,
                     uint8_t* out) {
  int32_t y0 = 0;
#if defined(__SSE2__)
  // Blocks of 16 x 16 bytes, each turned in registers: four rounds of
  // interleaving the bytes of vector i with those of vector i + 8 move
  // element (row, column) to (column, row).
  for (; y0 + 16 <= rows; y0 += 16) {
    int32_t x0 = 0;
    for (; x0 + 16 <= cols; x0 += 16) {
      __m128i a[16], b[16];
      for (int i = 0; i < 16; ++i)
        a[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + (y0 + i) * line_bytes + x0));
      for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 8; ++i) {
          b[2 * i] = _mm_unpacklo_epi8(a[i], a[i + 8]);
          b[2 * i + 1] = _mm_unpackhi_epi8(a[i], a[i + 8]);
        }
        for (int i = 0; i < 16; ++i) a[i] = b[i];
      }
      for (int j = 0; j < 16; ++j)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + static_cast<size_t>(x0 + j) * rows + y0), a[j]);
    }
    for (int32_t x = x0; x < cols; ++x)
      for (int32_t y = y0; y < y0 + 16; ++y) out[static_cast<size_t>(x) * rows + y] = plane[y * line_bytes + x];
  }
#endif
  for (int32_t x = 0; x < cols; ++x) {
    uint8_t* column = out + static_cast<size_t>(x) * rows;
    for (int32_t y = y0; y < rows; ++y) column[y] = plane[y * line_bytes + x];
  }
}

VideoFile* video_open(const char* file, int32_t turns, VideoFacts* facts, VideoFault* fault,
                      char* reason, size_t reason_bytes) {
  Logging logging;
  *facts = VideoFacts();
  *fault = VideoFault::kNone;
  set_reason(reason, reason_bytes, "");
  VideoFile* video = new VideoFile;
  // As a file: URL, so that no name is taken for another protocol.
  const std::string url = std::string("file:") + file;
  int error = avformat_open_input(&video->format, url.c_str(), nullptr, nullptr);
  if (error >= 0) error = avformat_find_stream_info(video->format, nullptr);
  if (error < 0) {
    *fault = VideoFault::kUnreadable;
    set_reason(reason, reason_bytes,
               logging.sink.text.empty() ? std::string(file) + ": " + error_text(error)
                                         : logging.sink.text);
    free_video(video);
    return nullptr;
  }
  for (unsigned k = 0; k < video->format->nb_streams && video->stream < 0; ++k)
    if (video->format->streams[k]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
      video->stream = static_cast<int>(k);
  if (video->stream < 0) {
    *fault = VideoFault::kNoStream;
    free_video(video);
    return nullptr;
  }
  AVStream* stream = video->format->streams[video->stream];
  const AVCodecParameters* codec = stream->codecpar;
  video->rows = facts->rows = codec->height;
  video->cols = facts->cols = codec->width;
  const int32_t* matrix = reinterpret_cast<const int32_t*>(
      av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
  if (matrix && turns_or_flips(matrix)) {
    facts->turned = true;
    // ffprobe's rotation, a whole number of degrees (cut towards 0).
    const double degrees = av_display_rotation_get(matrix);
    const int64_t whole = std::isfinite(degrees) ? static_cast<int64_t>(degrees) : 0;
    if ((whole % 180 + 180) % 180 == 90) std::swap(facts->rows, facts->cols);
  }
  const AVCodec* decoder = avcodec_find_decoder(codec->codec_id);
  const AVPixFmtDescriptor* pixels = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(codec->format));
  facts->decodable = !facts->turned && decoder && pixels &&
                     !(pixels->flags & AV_PIX_FMT_FLAG_HWACCEL) &&
                     sws_isSupportedInput(static_cast<AVPixelFormat>(codec->format)) &&
                     facts->rows > 0 && facts->cols > 0;
  facts->count = stream->nb_frames;
  if (facts->count == 0) {
    facts->count = count_packets(video->format, video->stream);
    // Read to its end: the frames are read from a fresh start.
    avformat_close_input(&video->format);
    if (facts->decodable && (avformat_open_input(&video->format, url.c_str(), nullptr, nullptr) < 0 ||
                             avformat_find_stream_info(video->format, nullptr) < 0))
      facts->decodable = false;
  }
  if (facts->decodable && facts->count > 0 && open_decoder(video, decoder) &&
      make_turns(video, std::max(1, turns)))
    return video;
  facts->decodable = false;
  free_video(video);
  return nullptr;
}

bool video_next_frame(VideoFile* video, int32_t turn, uint8_t* rgb, std::string* reason) {
  reason->clear();
  Conversion& own = video->turns[static_cast<size_t>(turn)];
  const int64_t turns = static_cast<int64_t>(video->turns.size());
  {
    std::unique_lock<std::mutex> hold(video->lock);
    video->turn_changed.wait(hold, [&] { return video->ended || video->next % turns == turn; });
    if (video->ended) return false;
    bool sized = false;
    if (!decode_next(video, own.frame)) {
      video->ended = true;
    } else if (!(sized = own.frame->width == video->cols && own.frame->height == video->rows)) {
      *reason = "its frame " + std::to_string(video->next + 1) + " is " +
                std::to_string(own.frame->width) + " x " + std::to_string(own.frame->height) +
                ", unlike the first (" + std::to_string(video->cols) + " x " +
                std::to_string(video->rows) + ")";
      video->ended = true;
    }
    ++video->next;
    video->turn_changed.notify_all();
    if (!sized) {
      av_frame_unref(own.frame);
      return false;
    }
  }
  // The conversion, the larger part, runs beside the other turns'.
  const bool converted = frame_planes(own, video->rows, video->cols, rgb);
  av_frame_unref(own.frame);
  if (!converted) {
    *reason = "its frames cannot be converted";
    video_abandon(video);
  }
  return converted;
}

void video_abandon(VideoFile* video) {
  std::lock_guard<std::mutex> hold(video->lock);
  video->ended = true;
  video->turn_changed.notify_all();
}

void video_close(VideoFile* video) {
  if (video) free_video(video);
}
