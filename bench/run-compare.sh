#!/usr/bin/env bash
# Builds romdx-bench-compare in Release and runs it; arguments go to it
# (default: two 100 MiB MDX 4.0 files that differ in one object in a hundred,
# 3 runs; --mib, --reps, --every, --seed change that).
# The files are written under bench-out/ (about 200 MiB of disk).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
romdx_require_packages

build_dir=${BUILD_DIR:-build-bench-release}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DROMDX_BUILD_BENCH=ON -DROMDX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target romdx-bench-compare >/dev/null
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc 2>/dev/null || echo '?') cores, $(uname -sm)"
exec "$build_dir/bench/romdx-bench-compare" --dir "${BENCH_OUT:-bench-out}" "$@"
