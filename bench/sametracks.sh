#!/usr/bin/env bash
# sametracks.sh OTHER [SOURCE...]: whether this project's tracker and the
# one in the checkout OTHER (its functions with the modules of
# OTHER/build/mex) give the same tracks bit for bit. Each SOURCE (default:
# the built-in sequence, '') is tracked with the seeds 0, 1 and 2 (SEEDS in
# the environment to change them), every run in a fresh octave-cli so that
# no run moves another's generators; the boxes and every field of INFO but
# the times are compared bit for bit (each double's bits, so -0 is not 0
# and NaN matches only NaN).
# Prints one line per source and seed; exits 1 when any pair differs.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(dirname "$here")
[ $# -ge 1 ] || { sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
other=$(cd "$1" && pwd) || exit 2
shift
sources=()
for source in "$@"; do sources+=("$(realpath -m "$source")"); done
[ ${#sources[@]} -gt 0 ] || sources=('')
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Octave runs in the scratch folder, so that no checkout in the caller's
# folder comes before the root named on the path.
cd "$out" || exit 2
octave=(octave-cli --norc --no-history)
status=0
for source in "${sources[@]}"; do
  for seed in ${SEEDS:-0 1 2}; do
    for root in "$project" "$other"; do
      file="$out/$(echo "$root" | md5sum | cut -c1-8).mat"
      # A checkout with colourpfpath (folders by concern) or with all in tracker/.
      "${octave[@]}" --eval "addpath('$root'); if exist('colourpfpath', 'file'), colourpfpath('$root/build/mex');
        else, addpath('$root/tracker'); addpath('$root/build/mex'); end
        [track, info] = colourtrack(opensequence('$source'), [], 'Seed', $seed, 'Progress', 'off');
        info = rmfield(info, {'read_seconds', 'track_seconds'});
        save('-binary', '$file', 'track', 'info');" || exit 2
    done
    same=$("${octave[@]}" --eval "a = load('$out/$(echo "$project" | md5sum | cut -c1-8).mat');
      b = load('$out/$(echo "$other" | md5sum | cut -c1-8).mat');
      bits = @(x) typecast(double(x(:)), 'uint64');
      same = isequal(bits(a.track), bits(b.track)) && isequal(fieldnames(a.info), fieldnames(b.info));
      for name = fieldnames(a.info)'
        x = a.info.(name{1}); y = b.info.(name{1});
        if isnumeric(x) || islogical(x)
          same = same && isequal(class(x), class(y)) && isequal(size(x), size(y)) && isequal(bits(x), bits(y));
        else
          same = same && isequal(x, y);
        end
      end
      printf('%d %d', same, size(a.track, 1));")
    read -r equal frames <<<"$same"
    verdict=same; [ "$equal" = 1 ] || { verdict=DIFFERENT; status=1; }
    printf '%-40s seed %s: %s (%s frames)\n' "${source:-built-in sequence}" "$seed" "$verdict" "$frames"
  done
done
exit $status
