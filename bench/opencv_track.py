#!/usr/bin/python3
"""Run one of OpenCV's trackers over a benchmark folder.

    opencv_track.py TRACKER FOLDER OUTDIR [VIDEO]

TRACKER is CSRT or KCF. FOLDER holds the frames (FOLDER/img/0001.jpg, ...,
or the folder itself when it has no img folder) and groundtruth_rect.txt,
whose first line is the initial box. With VIDEO the frames come from that
video file instead (cv2.VideoCapture), FOLDER giving the ground truth.
Writes into OUTDIR:

    track.txt    one x,y,w,h line per frame, 1-based like the ground truth
    seconds.txt  "SECONDS FRAMES LOST TOTAL": time spent in the tracker's
                 init and update calls (reading the frames is not counted),
                 the number of frames, the number of frames on which the
                 tracker reported a failure, and the time from the first
                 frame read to the last update (reading and tracking)
    error.txt    the reason, when the run fails (exit status 1)

OpenCV's boxes are 0-based whole pixels: a 1-based box x, y, w, h covers
the pixels x to x + w - 1, the same as OpenCV's x - 1 to x - 1 + w - 1, so
the initial box is shifted by one and rounded, and the tracker's boxes are
shifted back. On a frame where the tracker reports a failure its last good
box is kept, as a user of the tracker would.

OpenCV uses all cores unless the environment variable OPENCV_THREADS sets
how many. Uses Debian's python3-opencv, which serves /usr/bin/python3.
"""
import math
import os
import re
import sys
import time

FRAME_EXTENSIONS = ('.bmp', '.jpeg', '.jpg', '.pbm', '.pgm', '.png', '.ppm',
                    '.tif', '.tiff', '.webp')


def read_truth(path):
    """The boxes of a ground-truth file, None for a line holding a NaN or
    a box without area, as the tracker's readtruth reads them."""
    with open(path, encoding='utf-8-sig') as f:
        lines = f.read().splitlines()
    while lines and not lines[-1].strip():
        lines.pop()
    boxes = []
    for number, line in enumerate(lines, 1):
        fields = re.split(r'\s*[,\t ]\s*', line.strip())
        try:
            box = [float(v) for v in fields]
        except ValueError:
            box = []
        if len(box) != 4:
            raise ValueError('%s, line %d, is not four numbers x y w h: %r'
                             % (path, number, line.strip()))
        boxes.append(None if any(math.isnan(v) for v in box) or min(box[2:]) <= 0 else box)
    if not boxes:
        raise ValueError('%s holds no boxes' % path)
    return boxes


def frame_files(folder):
    images = os.path.join(folder, 'img')
    if not os.path.isdir(images):
        images = folder
    names = sorted(n for n in os.listdir(images)
                   if n.lower().endswith(FRAME_EXTENSIONS))
    if not names:
        raise ValueError('no frames in %s' % images)
    return [os.path.join(images, n) for n in names]


def to_opencv(box):
    """A 1-based box x, y, w, h as OpenCV's 0-based whole-pixel rectangle."""
    x, y, w, h = box
    return (int(round(x - 1)), int(round(y - 1)),
            max(1, int(round(w))), max(1, int(round(h))))


def from_opencv(rect):
    """OpenCV's 0-based rectangle as a 1-based box x, y, w, h."""
    x, y, w, h = rect
    return (x + 1, y + 1, w, h)


def create_tracker(cv2, name):
    makers = {'CSRT': 'TrackerCSRT_create', 'KCF': 'TrackerKCF_create'}
    if name not in makers:
        raise ValueError('unknown tracker %s: CSRT or KCF' % name)
    for module in (cv2, getattr(cv2, 'legacy', None)):
        if module is not None and hasattr(module, makers[name]):
            return getattr(module, makers[name])()
    raise ValueError('this OpenCV (%s) has no %s tracker' % (cv2.__version__, name))


def frames_of(cv2, folder, video):
    """The frames (BGR, as OpenCV reads them) of the folder's files or of
    the video, one at a time."""
    if video is None:
        for path in frame_files(folder):
            frame = cv2.imread(path, cv2.IMREAD_COLOR)
            if frame is None:
                raise ValueError('cannot read the frame %s' % path)
            yield frame
        return
    capture = cv2.VideoCapture(video)
    if not capture.isOpened():
        raise ValueError('cannot open the video %s' % video)
    while True:
        ok, frame = capture.read()
        if not ok:
            break
        yield frame
    capture.release()


def track(name, folder, video=None):
    """Returns the boxes (1-based), the seconds spent tracking, the number
    of frames on which the tracker reported a failure and the seconds from
    the first frame read to the last update."""
    truth = read_truth(os.path.join(folder, 'groundtruth_rect.txt'))
    if truth[0] is None:
        raise ValueError('the first ground-truth line of %s holds no box' % folder)
    if video is None:
        frame_files(folder)  # no frames: refused before OpenCV loads
    import cv2
    if os.environ.get('OPENCV_THREADS'):
        cv2.setNumThreads(int(os.environ['OPENCV_THREADS']))
    tracker = create_tracker(cv2, name)
    boxes, seconds, lost = [], 0.0, 0
    begin = time.perf_counter()
    for k, frame in enumerate(frames_of(cv2, folder, video)):
        start = time.perf_counter()
        if k == 0:
            rect = to_opencv(truth[0])
            tracker.init(frame, rect)
            ok = True
        else:
            ok, found = tracker.update(frame)
        seconds += time.perf_counter() - start
        if ok and k > 0:
            rect = tuple(int(v) for v in found)
        lost += not ok
        boxes.append(from_opencv(rect))
    total = time.perf_counter() - begin
    if not boxes:
        raise ValueError('no frames in %s' % (video or folder))
    return boxes, seconds, lost, total


def main(argv):
    if len(argv) not in (4, 5):
        sys.stderr.write('usage: opencv_track.py CSRT|KCF FOLDER OUTDIR [VIDEO]\n')
        return 2
    name, folder, outdir = argv[1].upper(), argv[2], argv[3]
    video = argv[4] if len(argv) == 5 else None
    os.makedirs(outdir, exist_ok=True)
    try:
        boxes, seconds, lost, total = track(name, folder, video)
    except Exception as err:  # any failure is reported, not raised
        with open(os.path.join(outdir, 'error.txt'), 'w') as f:
            f.write('%s\n' % (str(err).splitlines() or [type(err).__name__])[0])
        return 1
    with open(os.path.join(outdir, 'track.txt'), 'w') as f:
        f.writelines('%d,%d,%d,%d\n' % box for box in boxes)
    with open(os.path.join(outdir, 'seconds.txt'), 'w') as f:
        f.write('%.6f %d %d %.6f\n' % (seconds, len(boxes), lost, total))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
