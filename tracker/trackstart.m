function [T, box, info] = trackstart(frame, box, varargin)
%TRACKSTART Start a tracker on one frame, to be stepped frame by frame.
%   T = TRACKSTART(FRAME, BOX) starts following the object in the box
%   BOX = [x y w h] (1-based, top-left corner; or the same four numbers
%   as text) of the image FRAME, and returns the tracker's state T. Hand
%   T and each next frame to TRACKSTEP, which gives the object's box in
%   that frame and the next state.
%   T = TRACKSTART(FRAME, BOX, NAME, VALUE, ...) sets the parameters by
%   name, those of COLOURTRACK ('Particles', 'Lambda', 'Bins', 'MaxPixels',
%   'Seed', ...; 'Progress' shows nothing here). BOX may be [] with the
%   box given as 'Box'.
%   [T, BOX, INFO] = TRACKSTART(...) also returns the first frame's box
%   (the one given, as a 1 x 4 double row) and its record INFO, a struct
%   of the fields COLOURTRACK's INFO has a row of per frame (centre, axes,
%   angle, rho, contrast, spread, factor, box).
%
%   FRAME is a rows x cols x 3 (or grey rows x cols) image: uint8 (0 to
%   255), uint16 (0 to 65535), logical, or double or single from 0 to
%   255. A double or single first frame whose values all lie within 0 to
%   1 (as IM2DOUBLE gives) makes the tracker take all its frames as 0 to
%   1. Every later frame must have the first one's rows and columns.
%
%   T is a plain struct that holds everything the next step needs: the
%   particles, the estimate, the colour model, the parameters. Nothing is
%   kept elsewhere, so any number of trackers run side by side. Its fields
%   are the tracker's own and may change between versions.
%
%   With a 'Seed', T also holds the states of its own generators: RAND,
%   RANDN and the C library's generator that LOTDRAW draws from, seeded
%   here. Each TRACKSTEP swaps them in and the caller's back out, so that
%   a seeded tracker gives the same boxes bit for bit wherever it runs:
%   twice in one session, stepped in turn with other trackers, with other
%   draws between its steps, and as COLOURTRACK gives with the same seed
%   in a fresh session; the caller's generators are as they were after
%   each call. Without a 'Seed' nothing is seeded or swapped: the tracker
%   draws from the generators as they stand. (The C library's state can
%   be swapped only where LOTSTATE can read it, as with glibc; elsewhere
%   a seeded tracker repeats only when nothing else draws from it.)
%
%   Example: a live camera, frame by frame. Any reader that gives one
%   frame at a time will do: here MATLAB's WEBCAM (or, in Octave, the
%   image-acquisition package's GETSNAPSHOT, or your own grabber).
%     cam = webcam();
%     frame = snapshot(cam);
%     T = trackstart(frame, [120 80 40 30], 'Particles', 500);
%     while true
%       frame = snapshot(cam);
%       [T, box] = trackstep(T, frame);
%       imshow(frame); rectangle('Position', box, 'EdgeColor', 'y'); drawnow;
%     end
%
%   Example: a video read frame by frame (OPENSEQUENCE reads a video
%   through the project's VIDEOSTREAM, one frame at a time).
%     seq = opensequence('clip.mp4', [120 80 40 30]);
%     T = trackstart(seq.read(1), seq.box, 'Seed', 1);
%     for k = 2:seq.count
%       [T, box] = trackstep(T, seq.read(k));
%       fprintf('%d: %g %g %g %g\n', k, box);
%     end
%     seq.close();
%
%   See also TRACKSTEP, COLOURTRACK, OPENSEQUENCE.

if nargin < 2
  error('colourpf:track', 'Usage: T = trackstart(frame, box, name, value, ...)');
end
checkmodules('trackstart');
opt = trackoptions(varargin);
if ~isempty(opt.Box)
  box = opt.Box;
end
scale = 1;
if isfloat(frame) && max(frame(:)) <= 1
  scale = 255;
end
img = trackframe(frame, [], scale);
box = checkbox(box, [size(img, 1) size(img, 2)]);
[T, record] = newtracker(img, box, opt);
T.scale = scale;
info = recordfields(record);
info.found = info.found ~= 0;
box = info.box;
end
