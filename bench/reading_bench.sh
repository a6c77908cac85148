#!/usr/bin/env bash
# reading_bench.sh [--mex DIR] [--out DIR] [--no-opencv] FOLDER: how fast frames reach the
# tracker. FOLDER is a benchmark folder (img/0001.jpg ... and
# groundtruth_rect.txt); an H.264 video of its frames is made in --out
# (default build/reading). For the folder and for the video it prints, in
# one table from one run:
#   - ffmpeg's bare decoding rate into rgb24 frames, the floor of any reader
#     built on it;
#   - this project's reader alone (opensequence and every frame read, no
#     tracking): for the folder libjpeg in framepipe, for the video
#     libavcodec in videopipe;
#   - this project's tracker (runtracker, modules of --mex, default
#     build/mex): the tracking-only rate and the rate with the decoding of
#     the frames, from its own summary, and their ratio;
#   - OpenCV's own pipeline on the same frames (cv2.imread or
#     cv2.VideoCapture plus CSRT, then KCF): the tracking-only rate and the
#     rate from the first frame read to the last update; --no-opencv skips
#     it (most of a run's time), for rounds of this project's readers.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(dirname "$here")
octave=(octave-cli --norc --no-history)
python=/usr/bin/python3
mex=$project/build/mex out=build/reading folder= opencv=yes
while [ $# -gt 0 ]; do
  case $1 in
    --mex) mex=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --no-opencv) opencv=no; shift ;;
    -h|--help) sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "reading_bench: unknown option $1" >&2; exit 2 ;;
    *) folder=$1; shift ;;
  esac
done
[ -n "$folder" ] || { echo "usage: reading_bench.sh [--mex DIR] [--out DIR] [--no-opencv] FOLDER" >&2; exit 2; }
images=$folder/img
[ -d "$images" ] || images=$folder
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The frames in name order, as ffmpeg's concat list.
list=$out/frames.txt
find "$(cd "$images" && pwd)" -maxdepth 1 -type f \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.png' \) |
  sort -V | sed "s/'/'\\\\''/g; s/^/file '/; s/\$/'/" >"$list"
count=$(wc -l <"$list")
[ "$count" -gt 0 ] || { echo "reading_bench: no frames in $images" >&2; exit 1; }
video=$out/video.mp4
ffmpeg -v error -nostdin -f concat -safe 0 -i "$list" -vf setpts=N/30/TB -r 30 \
  -c:v libx264 -crf 18 -pix_fmt yuv420p -y "$video" || exit 1

# ffmpeg's bare decoding: seconds of the best of three runs.
decode_seconds() {
  local best=
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    ffmpeg -v error -nostdin "$@" -f rawvideo -pix_fmt rgb24 -y /dev/null || return 1
    end=$(date +%s.%N)
    best=$(echo "$start $end ${best:-1e9}" | awk '{ d = $2 - $1; print (d < $3 ? d : $3) }')
  done
  echo "$best"
}
folder_floor=$(decode_seconds -f concat -safe 0 -i "$list")
video_floor=$(decode_seconds -i "$video")

# OpenCV: tracking-only and end-to-end rates from its seconds.txt.
opencv_rates() {
  [ "$opencv" = yes ] || { echo skipped; return; }
  local dir=$out/opencv-$1-$2
  rm -rf "$dir"
  if "$python" "$here/opencv_track.py" "$1" "$folder" "$dir" ${3:+"$3"} >/dev/null 2>&1; then
    awk '{ printf "%.0f %.0f", $2 / $1, $2 / $4 }' "$dir/seconds.txt"
  else
    echo "failed: $(cat "$dir/error.txt" 2>/dev/null)"
  fi
}

FOLDER=$folder VIDEO=$video MEX=$mex ROOT=$project OUT=$out \
FOLDER_FLOOR=$folder_floor VIDEO_FLOOR=$video_floor COUNT=$count \
CSRT_FOLDER=$(opencv_rates CSRT folder) KCF_FOLDER=$(opencv_rates KCF folder) \
CSRT_VIDEO=$(opencv_rates CSRT video "$video") KCF_VIDEO=$(opencv_rates KCF video "$video") \
"${octave[@]}" --eval "
  addpath(getenv('ROOT')); colourpfpath(getenv('MEX'));
  folder = getenv('FOLDER'); video = getenv('VIDEO'); count = str2double(getenv('COUNT'));
  truth = readtruth(fullfile(folder, 'groundtruth_rect.txt'));
  fprintf('%d frames of %s\n\n', count, folder);
  fprintf('| input | pipeline | tracking frames/s | with decoding frames/s | ratio |\n');
  fprintf('| --- | --- | ---: | ---: | ---: |\n');
  inputs = {'JPEG folder', folder, '', 'FOLDER'; 'H.264 video', video, truth(1, :), 'VIDEO'};
  for i = 1:2
    fprintf('| %s | ffmpeg decoding alone | | %.0f | |\n', inputs{i, 1}, count / str2double(getenv([inputs{i, 4} '_FLOOR'])));
    start = tic;
    seq = opensequence(inputs{i, 2}, inputs{i, 3});
    for k = 1:seq.count
      seq.read(k);
    end
    seq.close();
    fprintf('| %s | colourpf reader alone | | %.0f | |\n', inputs{i, 1}, seq.count / toc(start));
    % The two rates of the summary, from the seconds it prints.
    [summary, r] = evalc('runtracker(inputs{i, 2}, inputs{i, 3}, fullfile(getenv(''OUT''), ''colourpf''), ''Progress'', ''off'')');
    K = size(r.track, 1);
    tracking = K / str2double(regexp(summary, 'tracking +\d+ frames/s \(([\d.]+) s', 'tokens', 'once'){1});
    with = K / str2double(regexp(summary, 'with decoding +\d+ frames/s \(([\d.]+) s', 'tokens', 'once'){1});
    fprintf('| %s | colourpf | %.0f | %.0f | %.2f |\n', inputs{i, 1}, tracking, with, with / tracking);
    for name = {'CSRT', 'KCF'}
      rates = sscanf(getenv([name{1} '_' inputs{i, 4}]), '%f');
      if numel(rates) == 2
        fprintf('| %s | OpenCV %s | %.0f | %.0f | %.2f |\n', inputs{i, 1}, name{1}, rates(1), rates(2), rates(2) / rates(1));
      else
        fprintf('| %s | OpenCV %s | %s | | |\n', inputs{i, 1}, name{1}, getenv([name{1} '_' inputs{i, 4}]));
      end
    end
  end"
