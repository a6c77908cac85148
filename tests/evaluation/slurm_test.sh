#!/usr/bin/env bash
# slurm_test.sh PROJECT MODULE_DIR: starts a one-node Slurm of its own
# (tools/slurm-local.sh), runs slurm_check.m on it (a small dataset through
# runbenchmark's Slurm engine against a local run), interrupts a run and
# checks that its job is cancelled, cancels one task of a run and checks
# its row, stops the Slurm and checks that no process of it is left. Skipped (status 77) where it cannot run, unless
# CI=true, where it must.
set -euo pipefail
project=$(cd "$1" && pwd)
modules=$(cd "$2" && pwd)

skip() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: CI must run the Slurm test, but $*" >&2
    exit 1
  fi
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || skip "it needs root (munged and the Slurm daemons run as root)"
command -v apt-get >/dev/null || command -v slurmctld >/dev/null || skip "there is neither Slurm nor apt-get to install it"

# A short state folder (socket paths) and ports of its own, beside any
# other Slurm on this machine.
state=$(mktemp -d /tmp/cpf-slurm-XXXXXX)
work=$(mktemp -d)
export SLURM_LOCAL_DIR=$state
export SLURM_LOCAL_PORT=${COLOURPF_TEST_SLURM_PORT:-6837}
slurm=$project/tools/slurm-local.sh
cleanup() {
  "$slurm" stop >/dev/null 2>&1 || true
  rm -rf "$state" "$work"
}
trap cleanup EXIT

"$slurm" start || fail "the one-node Slurm did not start"
pids=$(cat "$state"/*.pid)
octave=(env "SLURM_CONF=$state/slurm.conf" octave-cli --norc --no-history --eval)
path="addpath('$project'); colourpfpath('$modules'); addpath('$project/tests'); addpath('$project/tests/evaluation');"
"${octave[@]}" "$path slurm_check('$work/data', '$work/out')" || fail "slurm_check"

# Ctrl-C (SIGINT) in Octave cancels the job, one task at a time here.
"${octave[@]}" "$path runbenchmark('$work/data', '$work/interrupted', 'Engine', 'slurm', 'SlurmMaxRunning', 1)" \
  >"$work/interrupted.txt" 2>&1 &
runner=$!
# Once the run has printed its first count, it is waiting for the job.
for _ in $(seq 200); do
  grep -q 'Slurm job [0-9]*: 0 done' "$work/interrupted.txt" && break
  sleep 0.1
done
kill -INT "$runner"
wait "$runner" || true
grep -q '^Cancelled Slurm job' "$work/interrupted.txt" || fail "the interrupted run did not cancel its job: $(cat "$work/interrupted.txt")"
# scancel returns at once; the tasks it ends leave the queue soon after.
for _ in $(seq 150); do
  [ -z "$(SLURM_CONF=$state/slurm.conf squeue -h)" ] && break
  sleep 0.1
done
[ -z "$(SLURM_CONF=$state/slurm.conf squeue -h)" ] || fail "jobs left after the interrupted run"

# A task cancelled while it waits is a failed row that says so; the run
# goes on with the others.
"${octave[@]}" "$path runbenchmark('$work/data', '$work/cancelled', 'Engine', 'slurm', 'SlurmMaxRunning', 1)" \
  >"$work/cancelled.txt" 2>&1 &
runner=$!
job=
for _ in $(seq 100); do
  job=$(SLURM_CONF=$state/slurm.conf squeue -h -o %F | head -n 1)
  [ -n "$job" ] && break
  sleep 0.1
done
SLURM_CONF=$state/slurm.conf scancel "${job}_3"
wait "$runner" || fail "the run with a cancelled task failed: $(cat "$work/cancelled.txt")"
# Slurm keeps no record of a task cancelled before it started.
grep -q "^default,broken,0,.*Slurm task ${job}_3 ended without a score row: no state recorded, no log: cancelled or removed before it started" \
  "$work/cancelled/results.csv" ||
  fail "no row of the cancelled task: $(cat "$work/cancelled/results.csv")"
grep -q '^default,alpha,12,1.0000,' "$work/cancelled/results.csv" || fail "the other tasks' rows are missing"

"$slurm" stop
for pid in $pids; do
  ! kill -0 "$pid" 2>/dev/null || fail "process $pid is still running"
done
# No job's process is left either: they all carry this Slurm's SLURM_CONF.
left=$(grep -l "SLURM_CONF=$state/slurm.conf" /proc/[0-9]*/environ 2>/dev/null || true)
[ -z "$left" ] || fail "processes left: $left"
echo "The Slurm engine matched the local run; nothing is left running"
