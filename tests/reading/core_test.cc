#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "reading/frame_pipe.h"

namespace {

// The bytes 0, 1, 2, ... of count frames of rows x cols, as planes g, b, r.
std::string numbered_bytes(int count, int rows, int cols) {
  std::string bytes;
  for (int k = 0; k < count * rows * cols * 3; ++k) bytes += static_cast<char>(k % 251);
  return bytes;
}

// A shell script's argv, the script reading its standard input.
std::vector<const char*> shell(const char* script) { return {"sh", "-c", script}; }

TEST(GbrToRgbPlanes, MovesThePlanesRedFirst) {
  const std::vector<uint8_t> gbr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2 x 2: g, b, r
  std::vector<uint8_t> rgb(12, 0);
  gbr_to_rgb_planes(gbr.data(), 2, 2, rgb.data());
  EXPECT_EQ((std::vector<uint8_t>{9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8}), rgb);
}

// Expects the frames of rows x cols that pipe gives to be those of input,
// in order, and then the end with the last error line message.
void expect_frames_of(FramePipe* pipe, const std::string& input, int rows, int cols,
                      const char* message) {
  std::vector<uint8_t> frame(rows * cols * 3), expected(rows * cols * 3);
  for (size_t k = 0; k < input.size() / frame.size(); ++k) {
    ASSERT_TRUE(frame_pipe_next(pipe, frame.data()));
    gbr_to_rgb_planes(reinterpret_cast<const uint8_t*>(input.data()) + k * frame.size(), rows,
                      cols, expected.data());
    EXPECT_EQ(expected, frame) << "frame " << k;
  }
  EXPECT_FALSE(frame_pipe_next(pipe, frame.data()));
  EXPECT_STREQ(message, frame_pipe_message(pipe));
}

TEST(FramePipe, GivesEveryFrameOfTheOutputInOrderThenTheEnd) {
  // cat sends its input back: the frames are the bytes fed to it.
  const int rows = 3, cols = 5;
  const std::string input = numbered_bytes(40, rows, cols);
  const auto argv = shell("cat");
  for (int depth : {1, 4}) {
    FramePipe* pipe = frame_pipe_open(argv.data(), 3, input.data(), input.size(), rows, cols, depth);
    ASSERT_NE(nullptr, pipe);
    expect_frames_of(pipe, input, rows, cols, "");
    frame_pipe_close(pipe);
  }
}

TEST(FramePipe, OpenedWithoutASizeReadsNothingUntilItIsGiven) {
  // The program starts and writes (and ends) before the size is known; its
  // output waits in the pipe and comes whole once the size is given.
  const int rows = 2, cols = 3;
  const std::string input = numbered_bytes(5, rows, cols);
  const auto argv = shell("cat; echo done >&2");
  FramePipe* pipe = frame_pipe_open(argv.data(), 3, input.data(), input.size(), 0, 0, 1);
  ASSERT_NE(nullptr, pipe);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // most likely ended by now
  frame_pipe_size(pipe, rows, cols, 2);
  frame_pipe_size(pipe, 1, 1, 1);  // once only: ignored
  expect_frames_of(pipe, input, rows, cols, "done");
  frame_pipe_close(pipe);
}

TEST(FramePipe, AnOutputCutWithinAFrameEndsBeforeItWithTheLastErrorLine) {
  const auto argv = shell("printf 'abcdefghij'; printf 'first\\nthe reason\\n' >&2");
  FramePipe* pipe = frame_pipe_open(argv.data(), 3, nullptr, 0, 1, 2, 2);  // 6 bytes a frame
  ASSERT_NE(nullptr, pipe);
  std::vector<uint8_t> frame(6, 0);
  EXPECT_TRUE(frame_pipe_next(pipe, frame.data()));
  EXPECT_EQ((std::vector<uint8_t>{'e', 'f', 'a', 'b', 'c', 'd'}), frame);
  const std::vector<uint8_t> before = frame;
  EXPECT_FALSE(frame_pipe_next(pipe, frame.data()));
  EXPECT_EQ(before, frame);
  EXPECT_STREQ("the reason", frame_pipe_message(pipe));
  frame_pipe_close(pipe);
}

TEST(FramePipe, ArgumentsReachTheProgramAsTheyAre) {
  // No shell between: quotes, spaces and a leading dash are plain text.
  const std::vector<const char*> argv = {"printf", "%s", "-a 'b'"};
  FramePipe* pipe = frame_pipe_open(argv.data(), 3, nullptr, 0, 1, 2, 1);
  ASSERT_NE(nullptr, pipe);
  std::vector<uint8_t> frame(6, 0);
  EXPECT_TRUE(frame_pipe_next(pipe, frame.data()));
  EXPECT_EQ((std::vector<uint8_t>{'b', '\'', '-', 'a', ' ', '\''}), frame);
  frame_pipe_close(pipe);
}

TEST(FramePipe, ClosingEndsAProgramThatStillWrites) {
  const auto argv = shell("while :; do printf 'xxxxxx'; done");
  FramePipe* pipe = frame_pipe_open(argv.data(), 3, nullptr, 0, 1, 2, 3);
  ASSERT_NE(nullptr, pipe);
  std::vector<uint8_t> frame(6, 0);
  EXPECT_TRUE(frame_pipe_next(pipe, frame.data()));
  frame_pipe_close(pipe);  // returns: the program was ended and waited for
}

TEST(FramePipe, AProgramThatCannotStartSaysWhy) {
  const std::vector<const char*> argv = {"/nonexistent/program"};
  errno = 0;
  EXPECT_EQ(nullptr, frame_pipe_open(argv.data(), 1, nullptr, 0, 1, 1, 1));
  EXPECT_EQ(ENOENT, errno);
}

}  // namespace
