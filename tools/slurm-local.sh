#!/usr/bin/env bash
# slurm-local.sh start|stop|status: a one-node Slurm on this machine, for
# the tests and for trying runbenchmark's Slurm engine.
#
# start  installs Debian's slurmctld, slurmd, slurm-client and munge when
#        missing (as root), writes a configuration of its own into the
#        state folder, starts munged, slurmctld and slurmd there (no
#        systemd needed) and waits until the node is idle. It prints the
#        line that points Slurm's commands at it:
#          export SLURM_CONF=FOLDER/slurm.conf
# stop   cancels every job, waits for them to end, then stops the three
#        daemons it started, by the process ids it recorded.
# status tells whether the daemons run and shows the node.
#
# The state folder is $SLURM_LOCAL_DIR, by default /tmp/colourpf-slurm-UID;
# its path must be short: Unix socket paths (munge's and the job steps')
# are limited to 108 bytes. SLURM_LOCAL_PORT (default 6817) is the
# controller's port, the node's is the next one. Runs as root: the daemons
# and munged need it.
set -euo pipefail

dir=${SLURM_LOCAL_DIR:-/tmp/colourpf-slurm-$(id -u)}
port=${SLURM_LOCAL_PORT:-6817}
tools=$(cd "$(dirname "$0")" && pwd)
export SLURM_CONF=$dir/slurm.conf
daemons=(slurmd slurmctld munged)

fail() {
  echo "slurm-local: $*" >&2
  exit 1
}

# The pid recorded for daemon $1, when that process still runs.
running_pid() {
  local file=$dir/$1.pid pid
  [ -f "$file" ] || return 1
  pid=$(cat "$file")
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && echo "$pid"
}

# Waits up to $2 tenths of a second for the command $1 to succeed.
wait_for() {
  local tries=$2
  until eval "$1" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

write_config() {
  local node
  # The node as slurmd sees it: declaring more CPUs or memory drains it.
  node=$(slurmd -C | head -n 1)
  cat >"$SLURM_CONF" <<EOF
# A one-node Slurm written by tools/slurm-local.sh; all its state lies in
# $dir.
ClusterName=colourpf
SlurmctldHost=$(hostname -s)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$dir/munge/socket
StateSaveLocation=$dir/ctld
SlurmdSpoolDir=$dir/d
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
ReturnToService=2
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/backfill
SchedulerParameters=batch_sched_delay=0
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/filetxt
JobCompLoc=$dir/jobcomp.txt
MinJobAge=300
$node NodeAddr=127.0.0.1 State=UNKNOWN
PartitionName=local Nodes=ALL Default=YES MaxTime=INFINITE State=UP
EOF
}

start() {
  [ "$(id -u)" -eq 0 ] || fail "needs root: munged and slurmd run as root"
  "$tools/need-packages" slurmctld slurmd slurm-client munge
  [ ${#dir} -le 80 ] || fail "the state folder's path is too long for the sockets in it (at most 80 characters): $dir"
  if running_pid slurmctld >/dev/null || running_pid slurmd >/dev/null || running_pid munged >/dev/null; then
    echo "slurm-local: already running in $dir"
  else
    rm -rf "$dir"
    mkdir -p "$dir/munge" "$dir/ctld" "$dir/d"
    chmod 0700 "$dir"
    chmod 0711 "$dir/munge"
    mungekey -c -f -k "$dir/munge/key"
    munged --force --socket="$dir/munge/socket" --key-file="$dir/munge/key" \
      --pid-file="$dir/munged.pid" --log-file="$dir/munged.log" --seed-file="$dir/munge/seed"
    wait_for "running_pid munged && [ -S '$dir/munge/socket' ]" 50 || fail "munged did not start, see $dir/munged.log"
    write_config
    slurmctld -f "$SLURM_CONF"
    wait_for "scontrol ping | grep -q UP" 100 || fail "slurmctld did not start, see $dir/slurmctld.log"
    slurmd -f "$SLURM_CONF"
  fi
  wait_for "sinfo -h -o %T | grep -qx idle" 300 ||
    fail "the node did not become idle: $(sinfo -h -N -o '%N %T %E' 2>&1), see $dir/slurmd.log"
  echo "slurm-local: one node idle ($(sinfo -h -o '%c CPUs, %m MB')); use it with"
  echo "export SLURM_CONF=$SLURM_CONF"
}

stop() {
  local name pid jobs
  if running_pid slurmctld >/dev/null; then
    jobs=$(squeue -h -o %F 2>/dev/null | sort -u)
    if [ -n "$jobs" ]; then
      # slurmstepd and the jobs' processes outlive slurmd: end the jobs
      # while slurmd is there to end them.
      # shellcheck disable=SC2086
      scancel $jobs || true
      wait_for "[ -z \"\$(squeue -h -o %i)\" ]" 300 || echo "slurm-local: jobs still listed: $(squeue -h -o %i | tr '\n' ' ')" >&2
    fi
  fi
  for name in "${daemons[@]}"; do
    pid=$(running_pid "$name") || continue
    kill "$pid"
    wait_for "! kill -0 $pid" 100 || kill -9 "$pid" 2>/dev/null || true
    wait_for "! kill -0 $pid" 50 || fail "$name ($pid) did not stop"
    rm -f "$dir/$name.pid"
  done
  echo "slurm-local: stopped"
}

status() {
  local name pid state=0
  for name in munged slurmctld slurmd; do
    if pid=$(running_pid "$name"); then
      echo "$name running, pid $pid"
    else
      echo "$name not running"
      state=1
    fi
  done
  if [ "$state" -eq 0 ]; then
    sinfo -h -N -o '%N %T, %c CPUs, %m MB'
    echo "export SLURM_CONF=$SLURM_CONF"
  fi
  return "$state"
}

case ${1:-} in
  start) start ;;
  stop) stop ;;
  status) status ;;
  *) echo "Usage: $0 start|stop|status" >&2; exit 2 ;;
esac
