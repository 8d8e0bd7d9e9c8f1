#!/usr/bin/env bash
# Benchmarks of the program on a real terminal; `make bench` runs it with the build
# directory as $1. Prints each figure beside its goal.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
export TELO_BINARY="$build/telo"
export TELO_SOURCE_DIR="$here/.."
/usr/bin/python3 "$here/idle_bench.py"
/usr/bin/python3 "$here/load_bench.py"
/usr/bin/python3 "$here/price_bench.py"
/usr/bin/python3 "$here/calls_bench.py"
/usr/bin/python3 "$here/when_bench.py"
