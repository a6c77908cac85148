#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "reading/frame_pipe.h"
#include "reading/jpeg_frame.h"

#include <cstdio>
#include <unistd.h>

#include <jpeglib.h>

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


// Writes a rows x cols JPEG of channels 1 (grey) or 3 (colour, no chroma
// subsampling) at quality 100 to a new temporary file and returns its
// name; pixel (y, x) has the value 5 * y + x (+ 60 * c in channel c).
std::string write_jpeg(int rows, int cols, int channels) {
  char name[] = "/tmp/jpeg_frame_testXXXXXX";
  const int fd = mkstemp(name);
  std::FILE* file = fdopen(fd, "wb");
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = cols;
  info.image_height = rows;
  info.input_components = channels;
  info.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  for (int c = 0; c < info.num_components; ++c)
    info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> line(static_cast<size_t>(cols) * channels);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x)
      for (int c = 0; c < channels; ++c) line[x * channels + c] = 5 * y + x + 60 * c;
    JSAMPROW row = line.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
  return name;
}

std::string file_bytes(const std::string& name) {
  std::string bytes;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
  std::fclose(file);
  return bytes;
}

void write_bytes(const std::string& name, const std::string& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

TEST(JpegFramePlanes, GivesColumnMajorPlanesAGreyFrameInAllThree) {
  const int rows = 20, cols = 30;
  for (int channels : {1, 3}) {
    const std::string name = write_jpeg(rows, cols, channels);
    std::vector<uint8_t> rgb(3 * rows * cols);
    char reason[200] = "unset";
    ASSERT_TRUE(jpeg_frame_planes(name.c_str(), rows, cols, rgb.data(), reason, sizeof reason));
    for (int c = 0; c < 3; ++c)
      for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y) {
          const int expected = 5 * y + x + (channels == 1 ? 0 : 60 * c);
          EXPECT_NEAR(rgb[(c * cols + x) * rows + y], expected, 3) << channels << " " << c;
        }
    unlink(name.c_str());
  }
}

TEST(JpegFramePlanes, RefusesWithAReasonAndNeverLeavesThroughTheLibrary) {
  const int rows = 20, cols = 30;
  const std::string name = write_jpeg(rows, cols, 3);
  const std::string whole = file_bytes(name);
  const std::string scan_start = "\xff\xda";
  struct Case {
    std::string bytes;
    int rows, cols;
    std::string reason;
  } cases[] = {
      {"not a JPEG at all", rows, cols, "Not a JPEG file"},
      {whole.substr(0, whole.find(scan_start)), rows, cols, ""},  // no scan
      {whole.substr(0, whole.size() - 40), rows, cols, "Premature end"},  // a warning only
      {whole, rows + 1, cols, "it is 30 x 20, unlike the first frame (30 x 21)"},
  };
  for (const Case& c : cases) {
    write_bytes(name, c.bytes);
    std::vector<uint8_t> rgb(3 * c.rows * c.cols);
    char reason[200] = "";
    EXPECT_FALSE(jpeg_frame_planes(name.c_str(), c.rows, c.cols, rgb.data(), reason, sizeof reason));
    EXPECT_NE(std::string(reason), "");
    EXPECT_NE(std::string(reason).find(c.reason), std::string::npos) << reason;
  }
  unlink(name.c_str());
  char reason[200] = "";
  std::vector<uint8_t> rgb(3 * rows * cols);
  EXPECT_FALSE(jpeg_frame_planes(name.c_str(), rows, cols, rgb.data(), reason, sizeof reason));
  EXPECT_EQ(std::string("No such file or directory"), reason);
}

TEST(FramePipeJpeg, GivesTheFilesInOrderThenEndsAtOneThatFails) {
  const int rows = 16, cols = 24;
  const std::string good = write_jpeg(rows, cols, 3), grey = write_jpeg(rows, cols, 1);
  const char* files[] = {good.c_str(), grey.c_str(), "/nonexistent/frame.jpg", good.c_str()};
  std::vector<uint8_t> expected_good(3 * rows * cols), expected_grey(3 * rows * cols);
  char reason[200];
  ASSERT_TRUE(jpeg_frame_planes(good.c_str(), rows, cols, expected_good.data(), reason, sizeof reason));
  ASSERT_TRUE(jpeg_frame_planes(grey.c_str(), rows, cols, expected_grey.data(), reason, sizeof reason));
  std::vector<std::vector<uint8_t>> store(3, std::vector<uint8_t>(3 * rows * cols));
  for (size_t depth : {1, 3}) {
    // The caller's buffers, taken as they are (the frames read straight
    // from them) or copied out.
    std::vector<uint8_t*> buffers;
    for (size_t k = 0; k < depth; ++k) buffers.push_back(store[k].data());
    FramePipe* pipe = frame_pipe_open_jpeg(files, 4, rows, cols, buffers);
    ASSERT_NE(nullptr, pipe);
    const uint8_t* taken = frame_pipe_take(pipe);
    ASSERT_NE(nullptr, taken);
    EXPECT_NE(buffers.end(), std::find(buffers.begin(), buffers.end(), taken));
    EXPECT_EQ(expected_good, std::vector<uint8_t>(taken, taken + 3 * rows * cols));
    frame_pipe_give_back(pipe, taken);
    std::vector<uint8_t> frame(3 * rows * cols);
    ASSERT_TRUE(frame_pipe_next(pipe, frame.data()));
    EXPECT_EQ(expected_grey, frame);
    EXPECT_FALSE(frame_pipe_next(pipe, frame.data()));
    EXPECT_EQ(nullptr, frame_pipe_take(pipe));
    EXPECT_EQ(std::string("No such file or directory"), frame_pipe_message(pipe));
    frame_pipe_close(pipe);
  }
  // Closed while its thread waits for a free buffer.
  FramePipe* pipe = frame_pipe_open_jpeg(files, 2, rows, cols, {store[0].data()});
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  frame_pipe_close(pipe);
  unlink(good.c_str());
  unlink(grey.c_str());
}

}  // namespace
