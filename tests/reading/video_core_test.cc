#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "reading/frame_pipe.h"
#include "reading/video_frames.h"

// ThreadSanitizer (the TSan build) does not see the atomics by which
// libavcodec and libavutil, not built for it, hand frames and their
// buffers between their threads and ours (a frame decoded on one of
// libavcodec's threads, unreferenced on ours), and takes the passing for a
// race. Reports with their code in the stack are left out; ours stay in.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
  return "race:libavutil.so\nrace:libavcodec.so\nrace:libswscale.so\nrace:libavformat.so\n";
}

namespace {

// A temporary folder of the test's own, removed with what it holds.
struct Scratch {
  std::string folder;
  Scratch() {
    char name[] = "/tmp/video_core_testXXXXXX";
    folder = mkdtemp(name);
  }
  ~Scratch() { std::system(("rm -rf '" + folder + "'").c_str()); }
  std::string file(const std::string& name) const { return folder + "/" + name; }
};

// Runs ffmpeg with the arguments (quiet, no input from the terminal).
void ffmpeg(const std::string& arguments) {
  ASSERT_EQ(0, std::system(("ffmpeg -v error -nostdin -y " + arguments).c_str())) << arguments;
}

// A video of frames frames of cols x rows of ffmpeg's test picture,
// encoded with the options.
std::string make_video(const Scratch& scratch, const std::string& name, int cols, int rows,
                       int frames, const std::string& options) {
  const std::string file = scratch.file(name);
  ffmpeg("-f lavfi -i testsrc2=size=96x72:rate=10 -frames:v " + std::to_string(frames) +
         " -vf scale=" + std::to_string(cols) + ":" + std::to_string(rows) + " " + options + " '" +
         file + "'");
  return file;
}

std::string file_bytes(const std::string& name) {
  std::string bytes;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  for (int c; file && (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
  if (file) std::fclose(file);
  return bytes;
}

// The frames ffmpeg's own program gives for the video, as the read-ahead
// reader took them before (planes of the turned frame), in the host's
// planes, red first.
std::vector<std::vector<uint8_t>> ffmpeg_frames(const Scratch& scratch, const std::string& video,
                                                int rows, int cols) {
  const std::string raw = scratch.file("frames.raw");
  ffmpeg("-i 'file:" + video + "' -map 0:v:0 -vf format=gbrp,transpose=0 -fps_mode passthrough " +
         "-f rawvideo '" + raw + "'");
  const std::string bytes = file_bytes(raw);
  const size_t frame_bytes = 3 * static_cast<size_t>(rows) * cols;
  std::vector<std::vector<uint8_t>> frames;
  for (size_t at = 0; at + frame_bytes <= bytes.size(); at += frame_bytes) {
    frames.emplace_back(frame_bytes);
    gbr_to_rgb_planes(reinterpret_cast<const uint8_t*>(bytes.data()) + at, rows, cols,
                      frames.back().data());
  }
  return frames;
}

// The frames of the video decoded here by turns threads taking them in turn.
std::vector<std::vector<uint8_t>> frames_here(VideoFile* video, int rows, int cols, int turns,
                                              std::string* reason) {
  std::vector<std::vector<std::vector<uint8_t>>> taken(turns);
  std::vector<std::thread> threads;
  std::vector<std::string> reasons(turns);
  for (int turn = 0; turn < turns; ++turn)
    threads.emplace_back([&, turn] {
      std::vector<uint8_t> frame(3 * static_cast<size_t>(rows) * cols);
      while (video_next_frame(video, turn, frame.data(), &reasons[turn])) taken[turn].push_back(frame);
    });
  for (std::thread& thread : threads) thread.join();
  std::vector<std::vector<uint8_t>> frames;
  for (size_t k = 0;; ++k) {
    const auto& from = taken[k % turns];
    if (k / turns >= from.size()) break;
    frames.push_back(from[k / turns]);
  }
  *reason = "";
  for (const std::string& r : reasons) *reason += r;
  return frames;
}

TEST(TransposePlane, EqualsThePlainLoopForEverySize) {
  // The blocks of 16 x 16 and the edges around them, with lines longer
  // than the plane's width.
  for (int rows : {1, 15, 16, 17, 47, 64})
    for (int cols : {1, 16, 31, 63, 80}) {
      const int line = cols + 5;
      std::vector<uint8_t> plane(static_cast<size_t>(rows) * line);
      for (size_t k = 0; k < plane.size(); ++k) plane[k] = static_cast<uint8_t>(k * 37 + k / 251);
      std::vector<uint8_t> out(static_cast<size_t>(rows) * cols, 0), expected(out.size());
      for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) expected[x * rows + y] = plane[y * line + x];
      transpose_plane(plane.data(), line, rows, cols, out.data());
      EXPECT_EQ(expected, out) << rows << " x " << cols;
    }
}

TEST(VideoFrames, AreFfmpegsFramesBitForBitOnOneToFourThreads) {
  // Chroma upsampled (4:2:0, odd sizes), none (4:4:4), a stated BT.709
  // matrix, full range (MJPEG), another codec (VP9), lossless RGB (PNG).
  struct Case {
    const char* name;
    int cols, rows;
    const char* options;
  } cases[] = {
      {"h264.mp4", 64, 48, "-c:v libx264 -pix_fmt yuv420p"},
      {"odd444.mp4", 63, 47, "-c:v libx264 -pix_fmt yuv444p"},
      {"bt709.mp4", 64, 48, "-c:v libx264 -pix_fmt yuv420p -colorspace bt709 -color_range tv"},
      {"odd.avi", 63, 47, "-c:v mjpeg"},
      {"odd.mkv", 63, 47, "-c:v ffv1 -pix_fmt yuv420p"},
      {"vp9.webm", 64, 48, "-c:v libvpx-vp9"},
      {"rgb.mov", 30, 20, "-c:v png"},
  };
  Scratch scratch;
  for (const Case& c : cases) {
    const std::string video = make_video(scratch, c.name, c.cols, c.rows, 7, c.options);
    const auto expected = ffmpeg_frames(scratch, video, c.rows, c.cols);
    ASSERT_EQ(7u, expected.size()) << c.name;
    // 7 frames: three and four threads take unequal shares.
    for (int turns : {1, 2, 3, 4}) {
      VideoFacts facts;
      VideoFault fault;
      char reason[200] = "unset";
      VideoFile* opened = video_open(video.c_str(), turns, &facts, &fault, reason, sizeof reason);
      ASSERT_NE(nullptr, opened) << c.name;
      EXPECT_EQ(VideoFault::kNone, fault);
      EXPECT_STREQ("", reason);
      EXPECT_EQ(c.rows, facts.rows);
      EXPECT_EQ(c.cols, facts.cols);
      EXPECT_EQ(7, facts.count) << c.name;  // Matroska's counted
      EXPECT_FALSE(facts.turned);
      std::string why = "unset";
      EXPECT_TRUE(expected == frames_here(opened, c.rows, c.cols, turns, &why))
          << c.name << ", " << turns << " turns";
      EXPECT_EQ("", why);
      video_close(opened);
    }
  }
}

TEST(VideoFrames, ACutVideoEndsEarlyAndACorruptOneGivesWhatFfmpegGives) {
  Scratch scratch;
  const std::string video = make_video(scratch, "clip.mp4", 64, 48, 30,
                                       "-c:v libx264 -g 5 -movflags +faststart");
  const std::string bytes = file_bytes(video);
  // Cut: the container lists 30 frames; fewer come, then the end.
  const std::string cut = scratch.file("cut.mp4");
  {
    std::FILE* file = std::fopen(cut.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size() * 6 / 10, file);
    std::fclose(file);
  }
  // Corrupt: bytes within the frames overwritten.
  const std::string corrupt = scratch.file("corrupt.mp4");
  {
    std::string spoilt = bytes;
    for (size_t k = spoilt.size() / 2; k < spoilt.size() / 2 + 600; ++k) spoilt[k] = '\x5a';
    std::FILE* file = std::fopen(corrupt.c_str(), "wb");
    std::fwrite(spoilt.data(), 1, spoilt.size(), file);
    std::fclose(file);
  }
  for (const std::string& file : {cut, corrupt}) {
    const auto expected = ffmpeg_frames(scratch, file, 48, 64);
    for (int turns : {2, 4}) {
      VideoFacts facts;
      VideoFault fault;
      char reason[200];
      VideoFile* opened = video_open(file.c_str(), turns, &facts, &fault, reason, sizeof reason);
      ASSERT_NE(nullptr, opened) << file;
      EXPECT_EQ(30, facts.count);
      std::string why;
      const auto frames = frames_here(opened, 48, 64, turns, &why);
      video_close(opened);
      EXPECT_EQ(expected.size(), frames.size()) << file << ", " << turns << " turns";
      EXPECT_TRUE(expected == frames) << file << ", " << turns << " turns";
      EXPECT_EQ("", why);
    }
  }
  EXPECT_LT(ffmpeg_frames(scratch, cut, 48, 64).size(), 30u);
}

TEST(VideoFrames, SaysWhatItCannotReadAndLeavesATurnedVideoToFfmpeg) {
  Scratch scratch;
  VideoFacts facts;
  VideoFault fault;
  char reason[300];
  // The first error libavformat gives, else the file's error, as ffprobe
  // words them.
  for (const char* name : {"text.mp4", "text.bin"}) {
    const std::string text = scratch.file(name);
    std::FILE* file = std::fopen(text.c_str(), "wb");
    std::fputs("not a video", file);
    std::fclose(file);
    EXPECT_EQ(nullptr, video_open(text.c_str(), 1, &facts, &fault, reason, sizeof reason));
    EXPECT_EQ(VideoFault::kUnreadable, fault);
    EXPECT_EQ(std::string(name) == "text.mp4" ? "moov atom not found"
                                              : text + ": Invalid data found when processing input",
              std::string(reason));
  }

  const std::string missing = scratch.file("none.mp4");
  EXPECT_EQ(nullptr, video_open(missing.c_str(), 1, &facts, &fault, reason, sizeof reason));
  EXPECT_EQ(VideoFault::kUnreadable, fault);
  EXPECT_EQ(missing + ": No such file or directory", std::string(reason));

  const std::string sound = scratch.file("sound.wav");
  ffmpeg("-f lavfi -i sine -t 0.2 '" + sound + "'");
  EXPECT_EQ(nullptr, video_open(sound.c_str(), 1, &facts, &fault, reason, sizeof reason));
  EXPECT_EQ(VideoFault::kNoStream, fault);

  // A display matrix turning it a quarter: its size as shown, not decoded here.
  const std::string video = make_video(scratch, "clip.mov", 64, 48, 3, "-c:v png");
  const std::string turned = scratch.file("turned.mov");
  ffmpeg("-i '" + video + "' -c copy -metadata:s:v:0 rotate=90 '" + turned + "'");
  EXPECT_EQ(nullptr, video_open(turned.c_str(), 1, &facts, &fault, reason, sizeof reason));
  EXPECT_EQ(VideoFault::kNone, fault);
  EXPECT_TRUE(facts.turned);
  EXPECT_FALSE(facts.decodable);
  EXPECT_EQ(64, facts.rows);
  EXPECT_EQ(48, facts.cols);
  EXPECT_EQ(3, facts.count);
}

TEST(VideoFrames, PipesTakeTheFramesInTurnAndClosingOneReleasesTheOther) {
  Scratch scratch;
  const int rows = 24, cols = 32;
  const std::string video = make_video(scratch, "clip.mkv", cols, rows, 12, "-c:v ffv1");
  const auto expected = ffmpeg_frames(scratch, video, rows, cols);
  VideoFacts facts;
  VideoFault fault;
  char reason[200];
  const std::shared_ptr<VideoFile> opened(
      video_open(video.c_str(), 2, &facts, &fault, reason, sizeof reason), video_close);
  ASSERT_NE(nullptr, opened);
  // One buffer each: a pipe holds one frame read ahead.
  std::vector<std::vector<uint8_t>> buffers(2, std::vector<uint8_t>(3 * rows * cols));
  FramePipe* pipes[2];
  for (int turn = 0; turn < 2; ++turn)
    pipes[turn] = frame_pipe_open_source(
        [opened, turn](uint8_t* frame, std::string* why) {
          return video_next_frame(opened.get(), turn, frame, why);
        },
        rows, cols, 1, [opened] { video_abandon(opened.get()); }, {buffers[turn].data()});
  std::vector<uint8_t> frame(3 * rows * cols);
  for (size_t k = 0; k < 6; ++k) {
    ASSERT_TRUE(frame_pipe_next(pipes[k % 2], frame.data()));
    EXPECT_EQ(expected[k], frame) << "frame " << k;
  }
  // Frame 6 stays unread in the first pipe; the second's thread, having
  // given frame 7, waits for its turn at frame 9, which comes only once the
  // first's thread has decoded frame 8: never while its pipe is full.
  // Closing the first pipe releases it.
  ASSERT_TRUE(frame_pipe_next(pipes[1], frame.data()));
  EXPECT_EQ(expected[7], frame);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  frame_pipe_close(pipes[0]);
  EXPECT_FALSE(frame_pipe_next(pipes[1], frame.data()));
  frame_pipe_close(pipes[1]);
}

}  // namespace
