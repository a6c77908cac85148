%VIDEOPIPE Frames of a video decoded in this process, read ahead on threads.
%   [IDS, FACTS, REASON] = VIDEOPIPE(NAME) opens the video file NAME (a
%   uint8 row of its UTF-8 bytes, followed by a 0 byte; read as a file
%   whatever it looks like) with libavformat and reads its first video
%   stream: FACTS is [ROWS COLS COUNT TURNED FAULT], the frame size as
%   shown (turned a quarter when the display matrix says so), the count of
%   coded frames (the container's, else its packets counted), TURNED 1
%   when a display matrix turns or flips the frames, and FAULT 0, or 1
%   when the file cannot be read (REASON, a uint8 row, says why: the first
%   error libavformat gave, else "NAME: " and the error's text, as ffprobe
%   words it) or 2 when it holds no video stream. Where the frames are
%   decoded here (a stream libavcodec decodes, whose pixel format
%   libswscale converts, not turned), IDS are the ids of P pipes, one or
%   two (no more than the cores this process may use, the video's frames
%   and the frames 64 MB holds), whose threads decode the frames in this
%   process and take them in turn: the j-th pipe gives the frames j,
%   j + P, j + 2P, .... Together they read 8 frames ahead (at most 4 a
%   pipe, at least 2 where 64 MB holds them). IDS is empty where the frames are
%   not decoded here (for ffmpeg to decode: a turned video).
%   The frames are those of ffmpeg -i NAME -map 0:v:0 -vf
%   format=gbrp,transpose=0 -fps_mode passthrough, bit for bit: every
%   frame the decoder gives, in order, converted by libswscale with
%   ffmpeg's settings; packets the decoder refuses are skipped. No process
%   is started and no message of the libraries is printed.
%   [FRAME, MESSAGE] = VIDEOPIPE(ID) waits for the pipe's next frame: a
%   ROWS x COLS x 3 uint8 image, or a 0 x 0 uint8 array once the frames
%   have ended; MESSAGE (uint8) is then "" at the end of the video, else
%   the cause (a frame of another size). VIDEOPIPE(IDS), with all the ids,
%   gives the video's next frame whichever pipe holds it (the first in IDS
%   of those that have given the fewest frames; see FRAMEPIPE).
%   VIDEOPIPE('close', ID) ends the pipe; closing any pipe of a video
%   ends the others' frames too. Clearing the module (clear videopipe) or
%   leaving the host closes every pipe.
%
%   Like FRAMEPIPE, this module keeps state between calls: the videos and
%   threads it opened and their frames read ahead. Its threads never call
%   the host.
%
%   Messages, with their identifiers colourpf:videopipe:<name>:
%     inputCount  Usage: [ids, facts, reason] = videopipe(name); frame =
%                 videopipe(id); videopipe('close', id);
%     name        First input must be a uint8 row of the video's name,
%                 ended by 0
%     id          The pipe id must be that of an open pipe
%     start       The video decoding could not be started: REASON
%
%   Example:
%     [ids, facts] = videopipe(uint8(['clip.mp4' 0]));
%     frame = videopipe(ids);
%     for id = ids, videopipe('close', id); end
%
%   See also FRAMEPIPE, OPENSEQUENCE.
