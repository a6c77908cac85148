// id = framepipe(command, input, [rows cols], depth): starts a program whose
// output is frames (with [] for the size, framepipe(id, [rows cols], depth)
// gives it later); [frame, message] = framepipe(id) gives the next
// one (framepipe(ids), that of the pipe whose turn it is among several);
// framepipe('close', id) ends it; id = framepipe(files, [rows cols],
// depth) decodes JPEG files here instead; sizes = framepipe(files) gives
// their sizes from their headers (see framepipe.m).
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/host.h"
#include "reading/frame_pipe.h"
#include "reading/jpeg_frame.h"
#include "reading/pipe_entry.h"

namespace {

// Positions of the inputs, one set for each form of the call, so the numbers start again:
// IN_COMMAND, IN_ID, IN_CLOSE and IN_JPEG_FILES are all 0. Which set holds is settled in
// mexFunction.
enum { IN_COMMAND, IN_INPUT, IN_SIZE, IN_DEPTH };
enum { IN_ID };
enum { IN_CLOSE, IN_CLOSE_ID };
enum { IN_SET_ID, IN_SET_SIZE, IN_SET_DEPTH };
enum { IN_JPEG_FILES, IN_JPEG_SIZE, IN_JPEG_DEPTH };
enum { OUT_ID = 0 };

// Adjacent string literals join, so REFUSAL("size", ...) has the identifier
// colourpf:framepipe:size.
#define REFUSAL(what, text) {"colourpf:framepipe:" what, text}

const HostRefusal kUsage = REFUSAL(
    "inputCount",
    "Usage: id = framepipe(command, input, [rows cols], depth); "
    "id = framepipe(files, [rows cols], depth); sizes = framepipe(files); "
    "framepipe(id, [rows cols], depth); frame = framepipe(id); framepipe('close', id);");
const HostRefusal kCommand = REFUSAL(
    "command", "First input must be a uint8 row of the program and its arguments, each ended by 0");
const HostRefusal kFiles = REFUSAL(
    "files", "First input must be a uint8 row of file names, each ended by 0");
const HostRefusal kInput = REFUSAL("input", "Second input must be a uint8 array");
const HostRefusal kSize = REFUSAL(
    "size", "Third input must be [rows cols], two whole numbers from 1 with rows*cols*3 below 2^31");
const HostRefusal kDepth = REFUSAL("depth", "Fourth input must be a whole number from 1 to 1000");
// Shares its identifier with kSize; only the position named in the text differs, as the size comes
// second both for JPEG files and for a pipe sized later.
const HostRefusal kLaterSize = REFUSAL(
    "size", "Second input must be [rows cols], two whole numbers from 1 with rows*cols*3 below 2^31");
const HostRefusal kLaterDepth = REFUSAL("depth", "Third input must be a whole number from 1 to 1000");
const HostRefusal kId = REFUSAL("id", "The pipe id must be that of an open pipe");
const HostRefusal kSized = REFUSAL("sized", "The pipe's frame size is given already");
const HostRefusal kUnsized = REFUSAL(
    "unsized", "The pipe's frame size must be given (framepipe(id, [rows cols], depth)) before a frame is read");
const HostRefusal kStart = REFUSAL("start", "The program could not be started");

#undef REFUSAL

bool is_empty_double(const mxArray* array) {
  return mxIsDouble(array) && mxGetNumberOfElements(array) == 0;
}

// The [rows cols] of the size argument, refused unless two whole numbers
// from 1 whose frame has fewer than 2^31 bytes.
void frame_size(const mxArray* size, const HostRefusal& refusal, int32_t& rows, int32_t& cols) {
  // The kind and the count are checked before the data is read, so both elements exist as real
  // doubles. The code after each refusal relies on host_fail not returning.
  if (!mxIsDouble(size) || mxIsComplex(size) || mxIsSparse(size) ||
      mxGetNumberOfElements(size) != 2)
    host_fail(refusal);
  const double r = mxGetPr(size)[0], c = mxGetPr(size)[1];
  // The product is formed in double, where it cannot overflow: 20000 x 20000 gives 1.2e9 bytes and
  // passes, 30000 x 30000 gives 2.7e9 and is refused.
  if (!whole(r, 1, INT32_MAX) || !whole(c, 1, INT32_MAX) || r * c * 3 >= 2147483648.0)
    host_fail(refusal);
  rows = static_cast<int32_t>(r);
  cols = static_cast<int32_t>(c);
}

int32_t frame_depth(const mxArray* depth, const HostRefusal& refusal) {
  if (!is_scalar_number(depth) || !whole(mxGetScalar(depth), 1, 1000)) host_fail(refusal);
  return static_cast<int32_t>(mxGetScalar(depth));
}

// Checks every input before anything is made, so a refused call leaves no program running. The
// frame's array is made before the program starts and is destroyed again if the start fails.
void open_pipe(mxArray* plhs[], const mxArray* prhs[]) {
  const std::vector<const char*> argv = file_names(IN(COMMAND), kCommand);
  if (!is_uint8(IN(INPUT))) host_fail(kInput);
  // Rows and cols left at 0 mean the size is not known yet: no array is made below, and
  // frame_pipe_open leaves the output unread until size_pipe gives the size.
  int32_t rows = 0, cols = 0;
  if (!is_empty_double(IN(SIZE))) frame_size(IN(SIZE), kSize, rows, cols);
  const int32_t depth = frame_depth(IN(DEPTH), kDepth);

  const size_t input_bytes = mxGetNumberOfElements(IN(INPUT));
  const char* input =
      input_bytes ? static_cast<const char*>(mxGetData(IN(INPUT))) : nullptr;
  host_at_exit(close_all);
  mxArray* frame_bytes = rows ? host_bytes(3 * static_cast<size_t>(rows) * cols) : nullptr;
  FramePipe* pipe = frame_pipe_open(argv.data(), static_cast<int32_t>(argv.size()), input,
                                    input_bytes, rows, cols, depth);
  if (!pipe) {
    // Saved before the cleanup, which may change errno.
    const int reason = errno;
    if (frame_bytes) mxDestroyArray(frame_bytes);
    mexErrMsgIdAndTxt(kStart.identifier, "The program %s could not be started: %s", argv[0],
                      std::strerror(reason));
  }
  OUT(ID) = mxCreateDoubleScalar(add_pipe(pipe, rows, cols, frame_bytes));
}

// Host arrays serve as the decoder's own buffers, depth of them, so the frames are written
// straight into them. For 480 x 640 each has 921600 bytes. They must outlive the pipe, and are
// destroyed here only when no pipe was made.
void open_jpeg(mxArray* plhs[], const mxArray* prhs[]) {
  const std::vector<const char*> names = file_names(IN(JPEG_FILES), kFiles);
  int32_t rows, cols;
  frame_size(IN(JPEG_SIZE), kLaterSize, rows, cols);
  const int32_t depth = frame_depth(IN(JPEG_DEPTH), kLaterDepth);

  host_at_exit(close_all);
  const std::vector<mxArray*> buffers = host_buffers(depth, 3 * static_cast<size_t>(rows) * cols);
  FramePipe* pipe = frame_pipe_open_jpeg(names.data(), static_cast<int32_t>(names.size()), rows,
                                         cols, buffer_data(buffers));
  if (!pipe) {
    const int reason = errno;
    destroy_all(buffers);
    mexErrMsgIdAndTxt(kStart.identifier, "The JPEG decoding could not be started: %s",
                      std::strerror(reason));
  }
  OUT(ID) = mxCreateDoubleScalar(add_pipe(pipe, rows, cols, nullptr, buffers));
}

// The [rows; cols] of each JPEG file of the files argument (a 2 x N
// double), [0; 0] where its header gives none (see jpeg_frame_size).
void jpeg_sizes(mxArray* plhs[], const mxArray* prhs[]) {
  const std::vector<const char*> names = file_names(IN(JPEG_FILES), kFiles);
  // The new matrix is filled with zeros, so a file whose size cannot be read keeps [0; 0] without
  // further work.
  OUT(ID) = mxCreateDoubleMatrix(2, names.size(), mxREAL);
  double* sizes = mxGetPr(OUT(ID));
  for (size_t k = 0; k < names.size(); ++k) {
    int32_t rows = 0, cols = 0;
    if (jpeg_frame_size(names[k], &rows, &cols)) {
      // Column-major order puts file k at 2k and 2k + 1, so the third file fills elements 4 and 5.
      sizes[2 * k] = rows;
      sizes[2 * k + 1] = cols;
    }
  }
}

// Gives a size to a pipe opened with [] for it. The id, size and depth are all checked before the
// pipe's record is changed.
void size_pipe(const mxArray* prhs[]) {
  OpenPipe& open = find_pipe(IN(SET_ID), kId)->second;
  int32_t rows, cols;
  frame_size(IN(SET_SIZE), kLaterSize, rows, cols);
  const int32_t depth = frame_depth(IN(SET_DEPTH), kLaterDepth);
  // The array doubles as the mark of a size already given: a second call finds the one made by the
  // first and is refused.
  if (open.bytes) host_fail(kSized);
  open.bytes = host_bytes(3 * static_cast<size_t>(rows) * cols);
  open.rows = rows;
  open.cols = cols;
  // Comes last, since the reader may start cutting frames as soon as it has the size; by then the
  // array and the size are on record.
  frame_pipe_size(open.pipe, rows, cols, depth);
}

}  // namespace

// Tells the forms apart by the number of inputs, then by the type of the first. The uint8 tests
// must come before the plain counts, or a row of file names would be taken for a pipe id.
HOST_ENTRY void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  if (nrhs == 3 && is_uint8(IN(JPEG_FILES))) {
    open_jpeg(plhs, prhs);
  } else if (nrhs == 3) {
    size_pipe(prhs);
    // This form has no result of its own, so an empty matrix fills the output.
    OUT(ID) = mxCreateDoubleMatrix(0, 0, mxREAL);
  } else if (nrhs == 4) {
    open_pipe(plhs, prhs);
  } else if (nrhs == 1 && is_uint8(IN(JPEG_FILES))) {
    jpeg_sizes(plhs, prhs);
  } else if (nrhs == 1) {
    // A first input of type uint8 was taken as file names above, so a pipe id must come as another
    // type, such as the double that opening returns.
    next_frame(nlhs, plhs, IN(ID), kId, kUnsized);
  } else if (nrhs == 2 && !mxIsNumeric(IN(CLOSE))) {
    // With two inputs, a first one that is not numeric selects closing, and the id is the second.
    close_id(plhs, IN(CLOSE_ID), kId);
  } else {
    host_fail(kUsage);
  }
}
