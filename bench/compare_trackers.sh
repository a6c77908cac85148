#!/usr/bin/env bash
# compare_trackers.sh [OPTIONS] FOLDER...: runs this project's tracker and
# OpenCV's CSRT and KCF trackers on the same benchmark folders (img/0001.jpg
# ... and groundtruth_rect.txt), each from the first ground-truth box, and
# prints one table of precision@20, success and frames/s (tracking alone),
# all scored by evaluation/trackscores.m.
#
#   --root DIR     the project whose tracker runs: DIR's functions with the
#                  modules of DIR/build/mex (default: this project); give it
#                  more than once to compare several builds in one table
#   --mex DIR      the modules for the --root before it
#   --options TEXT more parameters for colourtrack, as Octave text, e.g.
#                  "'Particles', 500"
#   --seeds LIST   the seeds of this project's tracker, A:B (A to B) or
#                  A,B,...: one run per seed, and the table shows the mean
#                  over the seeds with the lowest and highest (default 0)
#   --opencv LIST  OpenCV trackers to run (default "CSRT KCF"; "" for none)
#   --opencv-threads N  threads for OpenCV (default: all cores)
#   --out DIR      where the tracks and logs go (default build/compare)
#   --timeout S    longest run of one tracker on one folder (default 900 s)
#
# A run that fails or times out is reported in the table with its reason;
# the others go on. Each tracker runs in a fresh process, so that runs are
# repeatable (the tracker's seed is 0 unless --seeds says otherwise; CSRT
# and KCF are deterministic and run once). The last rows are each
# tracker's mean over the folders. OpenCV comes from Debian's
# python3-opencv, for the system's /usr/bin/python3.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(dirname "$here")
octave=(octave-cli --norc --no-history)
python=/usr/bin/python3

# The seeds that LIST names, one a line: A:B for A to B, or A,B,...
seed_list() {
  if [[ $1 =~ ^([0-9]+):([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -le "${BASH_REMATCH[2]}" ]; then
    seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  elif [[ $1 =~ ^[0-9]+(,[0-9]+)*$ ]]; then
    tr , '\n' <<<"$1" | sort -nu
  else
    echo "compare_trackers: --seeds takes A:B or A,B,... of whole numbers, not '$1'" >&2
    return 2
  fi
}

roots=() mexes=() options='' opencv='CSRT KCF' out=build/compare limit=900 folders=() seeds=(0)
while [ $# -gt 0 ]; do
  case $1 in
    --root) roots+=("$2"); mexes+=("$2/build/mex"); shift 2 ;;
    --mex) [ ${#roots[@]} -gt 0 ] || roots+=("$project") mexes+=("")
           mexes[${#mexes[@]} - 1]=$2; shift 2 ;;
    --options) options=", $2"; shift 2 ;;
    --seeds) mapfile -t seeds < <(seed_list "$2") && [ ${#seeds[@]} -gt 0 ] || exit 2; shift 2 ;;
    --opencv) opencv=$2; shift 2 ;;
    --opencv-threads) export OPENCV_THREADS=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "compare_trackers: unknown option $1" >&2; exit 2 ;;
    *) folders+=("$1"); shift ;;
  esac
done
[ ${#folders[@]} -gt 0 ] || { echo "usage: compare_trackers.sh [OPTIONS] FOLDER... (--help)" >&2; exit 2; }
[ ${#roots[@]} -gt 0 ] || { roots=("$project"); mexes=("$project/build/mex"); }

# One label per tracker: colourpf, or colourpf(NAME) for each of several
# roots (colourpf(NAME-2) for a second root of the same name).
labels=()
for i in "${!roots[@]}"; do
  if [ ${#roots[@]} -eq 1 ]; then labels+=(colourpf); continue; fi
  name=$(basename "$(realpath -m "${roots[$i]}")") label="colourpf($name)" n=1
  while printf '%s\n' "${labels[@]}" | grep -qxF "$label"; do
    n=$((n + 1)) label="colourpf($name-$n)"
  done
  labels+=("$label")
done
for name in $opencv; do labels+=("$name"); done

# The runs of this project's tracker on each folder, ROOT:SEED for the
# root number ROOT; with several seeds, the results of each go into the
# tracker's folder as seed-SEED.
runs=()
for i in "${!roots[@]}"; do
  for seed in "${seeds[@]}"; do runs+=("$i:$seed"); done
done

# The results of tracker LABEL on folder number I: $out/I-NAME/LABEL.
result_dir() {
  echo "$out/$1-$(basename "$(realpath -m "${folders[$1]}")")/$2"
}

# Runs a command for one tracker on one folder into DIR; a failure without
# a reason of its own gets the end of the log as its reason.
run_one() {
  local dir=$1; shift
  rm -rf "$dir" && mkdir -p "$dir"
  timeout "$limit" "$@" >"$dir/log.txt" 2>&1
  local status=$?
  if [ $status -eq 124 ]; then
    echo "timed out after $limit s" >"$dir/error.txt"
  elif [ $status -ne 0 ] && [ ! -s "$dir/error.txt" ]; then
    echo "exit status $status: $(grep -v '^\s*$' "$dir/log.txt" | tail -1)" >"$dir/error.txt"
  fi
}

for f in "${!folders[@]}"; do
  folder=${folders[$f]}
  echo "${folder}:" >&2
  for run in "${runs[@]}"; do
    i=${run%:*} seed=${run#*:}
    dir=$(result_dir "$f" "${labels[$i]}")
    [ "$seed" != "${seeds[0]}" ] || rm -rf "$dir"
    [ ${#seeds[@]} -eq 1 ] || dir=$dir/seed-$seed
    echo "  ${labels[$i]}, seed $seed" >&2
    export SEED=$seed
    FOLDER=$folder OUTDIR=$dir ROOT=${roots[$i]} MEX=${mexes[$i]} run_one "$dir" "${octave[@]}" --eval "
      root = getenv('ROOT');
      if exist(fullfile(root, 'colourpfpath.m'), 'file') == 2
        addpath(root); colourpfpath(getenv('MEX'));
      else
        addpath(getenv('MEX')); addpath(fullfile(root, 'tracker'));  % an older checkout, all in tracker/
      end
      outdir = getenv('OUTDIR');
      try
        r = runtracker(getenv('FOLDER'), '', outdir, 'Progress', 'off', 'Seed', str2double(getenv('SEED')) $options);
        if isfield(r.info, 'stopped') && r.info.stopped > 0
          error('stopped at frame %d: %s', r.info.stopped, r.info.error);
        end
        fid = fopen(fullfile(outdir, 'seconds.txt'), 'w');
        fprintf(fid, '%.6f %d 0\n', r.info.track_seconds, size(r.track, 1));
        fclose(fid);
      catch err
        fid = fopen(fullfile(outdir, 'error.txt'), 'w');
        fprintf(fid, '%s\n', err.message);
        fclose(fid);
        exit(1);
      end"
  done
  for name in $opencv; do
    dir=$(result_dir "$f" "$name")
    echo "  $name" >&2
    run_one "$dir" "$python" "$here/opencv_track.py" "$name" "$folder" "$dir"
  done
done

# The table, every tracker scored by the same function.
list() { printf "'%s', " "${@//\'/\'\'}" | sed 's/, $//'; }
dirs=()
for f in "${!folders[@]}"; do dirs+=("$(dirname "$(result_dir "$f" x)")"); done
HERE=$here PROJECT=$project "${octave[@]}" --eval "addpath(getenv('HERE')); \
  addpath(getenv('PROJECT')); colourpfpath(); trackertable({$(list "${folders[@]}")}, {$(list "${dirs[@]}")}, {$(list "${labels[@]}")});" |
  tee "$out/table.md"
