#!/bin/sh
# Runs a command while every core is kept busy by a spinning loop, and stops the loops
# afterwards however the command ends: the tests must hold on a loaded machine.
n=$(nproc)
pids=""
i=0
while [ "$i" -lt "$n" ]; do
  (while :; do :; done) &
  pids="$pids $!"
  i=$((i + 1))
done
trap 'kill $pids 2>/dev/null' EXIT INT TERM
"$@"
