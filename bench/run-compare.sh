#!/usr/bin/env bash
# Builds romdx-bench-compare in Release and runs it; arguments go to it
# (default: two 100 MiB MDX 4.0 files that differ in one object in a hundred,
# 3 runs; --mib, --reps, --every, --seed change that).
# The files are written under bench-out/ (about 200 MiB of disk).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh

romdx_bench_build romdx-bench-compare
romdx_bench_header
exec "$build_dir/bench/romdx-bench-compare" --dir "${BENCH_OUT:-bench-out}" "$@"
