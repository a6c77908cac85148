#!/usr/bin/env bash
# package_roundtrip.sh ROOT: the package of the checkout at ROOT (make-dist),
# installed, checked and uninstalled in a fresh octave-cli by
# package_roundtrip.m, all in a temporary folder that is removed after.
set -euo pipefail
root="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tarball="$("$root/tools/make-dist" "$work")"
cd "$work"
octave-cli --norc --no-history --eval \
  "addpath('$root/tests/package'); exit(~package_roundtrip('$tarball'))"
