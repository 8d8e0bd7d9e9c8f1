#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for the given number of seconds, as many at
# once as there are cores, and prints per target how long it ran, how many inputs it
# tried and what it found. The targets that write files work in a memory-backed folder
# (TMPDIR=/dev/shm where there is one): on a disk they would spend their time in fsync.
# New corpus entries stay in the build folder; an input that makes a target fail is
# written to tests/fuzz/crashes/<target>/, where `make test` replays it from then on.
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)  # absolute: targets change their directory
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
targets=()
for binary in "$build"/fuzz_*; do
  name=$(basename "$binary")
  case $name in fuzz_replay_*) continue ;; esac
  [ -x "$binary" ] && targets+=("${name#fuzz_}")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build" >&2; exit 1; }

if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
cores=$(nproc 2>/dev/null || echo 1)
pids=()
for t in "${targets[@]}"; do
  # A free core first: more targets than cores would each run slower, not more.
  while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n; done
  work="$build/fuzz-corpus/$t"
  mkdir -p "$work" "$here/crashes/$t"
  cp -n "$here/corpus/$t"/* "$work"/ 2>/dev/null
  ( "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=4096 \
      -artifact_prefix="$here/crashes/$t/" "$work" "$here/crashes/$t" >"$build/fuzz-$t.log" 2>&1
    echo $? >"$build/fuzz-$t.status" ) &
  pids+=($!)
done
wait "${pids[@]}"

failed=0
printf '%-18s %8s %12s  %s\n' target seconds inputs found
for t in "${targets[@]}"; do
  status=$(cat "$build/fuzz-$t.status")
  runs=$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$build/fuzz-$t.log" | tail -1)
  execs=$(echo "$runs" | awk '{print $2}')
  took=$(echo "$runs" | awk '{print $5}')
  if [ "$status" = 0 ]; then
    found="nothing"
  else
    failed=1
    found="FAILED (status $status): $(grep -m1 -oE 'ERROR: [A-Za-z]+: [a-z-]+|check failed: .*|runtime error: .*' "$build/fuzz-$t.log" | head -c 120); see $build/fuzz-$t.log"
  fi
  printf '%-18s %8s %12s  %s\n' "$t" "${took:-?}" "${execs:-?}" "$found"
done
exit $failed
