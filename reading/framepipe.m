%FRAMEPIPE Frames from another program's output, read ahead on a thread.
%   ID = FRAMEPIPE(COMMAND, INPUT, [ROWS COLS], DEPTH) starts a program and
%   returns the id of its pipe. COMMAND is a uint8 row: the program (looked
%   up on the PATH) and each of its arguments, each followed by a 0 byte;
%   no shell reads them, so no character in them is special. The program
%   reads INPUT (a uint8 array; empty for none) on its standard input and
%   writes frames of ROWS x COLS pixels on its standard output, each as
%   three planes, green, blue and red, of ROWS x COLS bytes in column order
%   (ffmpeg's rawvideo gbrp of the transposed frame: -vf
%   format=gbrp,transpose=0), so that a frame is only copied. A thread reads up to
%   DEPTH frames ahead while the caller works; the program runs in a
%   process group of its own, so a Ctrl-C meant for the host does not end
%   it. With [] for [ROWS COLS] the program starts before the frame size
%   is known (so that its start passes while the caller finds the size);
%   what it writes waits in the pipe until FRAMEPIPE(ID, [ROWS COLS],
%   DEPTH) gives the size and the depth, once, before the first frame.
%   [FRAME, MESSAGE] = FRAMEPIPE(ID) waits for the next frame: FRAME is a
%   ROWS x COLS x 3 uint8 image, or a 0 x 0 uint8 array once the output has
%   ended (with a part of a frame or none). MESSAGE (uint8 row, the bytes of
%   the text) is the last line the program wrote to its standard error
%   until then. [FRAME, MESSAGE] = FRAMEPIPE(IDS), with the ids of several
%   pipes that share the frames in turn, gives the next frame of the one
%   whose turn it is: the first in IDS of those that have given the fewest
%   frames (so the frames end at the first pipe that ends, and its MESSAGE
%   comes with them).
%   ID = FRAMEPIPE(FILES, [ROWS COLS], DEPTH) runs no program: FILES is a
%   uint8 row of the names of JPEG files, each followed by a 0 byte, which
%   a thread decodes in this process with libjpeg, in turn, DEPTH frames
%   ahead, each into a ROWS x COLS x 3 uint8 frame byte for byte as IMREAD
%   gives it (a grey frame repeated into the three channels, a CMYK frame
%   as red, green and blue the way FRAMEIMAGE makes IMREAD's inks). The
%   frames end (FRAME 0 x 0) at the first file that cannot be decoded
%   whole, without even a warning of libjpeg's, or is not ROWS x COLS;
%   MESSAGE then gives the reason (libjpeg's message, or the size).
%   SIZES = FRAMEPIPE(FILES) gives the [ROWS; COLS] of each such file from
%   its header (a 2 x N double), [0; 0] where the file is no regular file
%   (a named pipe is never opened), cannot be opened or has no JPEG header.
%   FRAMEPIPE('close', ID) ends the program and frees the pipe; clearing
%   the module (clear framepipe) or leaving the host closes every pipe.
%
%   Unlike the numerical modules, this one keeps state between calls: the
%   programs and threads it started and their frames read ahead (DEPTH frames at most
%   per pipe, plus one being read). Its thread never calls the host.
%
%   Messages, with their identifiers colourpf:framepipe:<name>:
%     inputCount  Usage: id = framepipe(command, input, [rows cols], depth);
%                 id = framepipe(files, [rows cols], depth); sizes =
%                 framepipe(files); framepipe(id, [rows cols], depth);
%                 frame = framepipe(id); framepipe('close', id);
%     files       First input must be a uint8 row of file names, each
%                 ended by 0
%     command     First input must be a uint8 row of the program and its
%                 arguments, each ended by 0
%     input       Second input must be a uint8 array
%     size        Third input must be [rows cols], two whole numbers from 1
%                 with rows*cols*3 below 2^31
%     depth       Fourth input must be a whole number from 1 to 1000
%                 (giving the size later: Second input must be [rows cols],
%                 ...; Third input must be a whole number from 1 to 1000)
%     sized       The pipe's frame size is given already
%     unsized     The pipe's frame size must be given (framepipe(id, [rows
%                 cols], depth)) before a frame is read
%     id          The pipe id must be that of an open pipe
%     start       The program PROGRAM could not be started: REASON (for
%                 JPEG files: The JPEG decoding could not be started:
%                 REASON)
%
%   Example:
%     command = uint8(sprintf(['ffmpeg\0-v\0error\0-i\0file:clip.mp4\0-vf\0' ...
%                              'format=gbrp,transpose=0\0-f\0rawvideo\0-\0']));
%     id = framepipe(command, uint8([]), [480 640], 8);
%     frame = framepipe(id);
%     framepipe('close', id);
%
%   See also OPENSEQUENCE.

%!test
%! command = uint8(sprintf('printf\0\\001\\002\\003\\004\\005\\006\0'));
%! id = framepipe(command, uint8([]), [1 2], 2);
%! assert(framepipe(id), reshape(uint8([5 6 1 2 3 4]), 1, 2, 3));
%! assert(size(framepipe(id)), [0 0]);
%! framepipe('close', id);
%!error <open pipe> framepipe(12345)
