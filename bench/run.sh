#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; arguments go to romdx-bench
# (default: 1, 32 and 256 MiB; --gb adds 1 GiB, --help lists the rest).
#   bench/run.sh --converter [--sizes 100,1024]   the converter on the bundled
#                                                 example with its DIDs repeated
# Documents are written under bench-out/ (about 3 GiB of disk with --gb).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
romdx_require_packages

build_dir=${BUILD_DIR:-build-bench-release}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DROMDX_BUILD_BENCH=ON -DROMDX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target romdx-bench mdx40to30 >/dev/null
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc 2>/dev/null || echo '?') cores, $(uname -sm), load average $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo '?')"
args=()
for arg in "$@"; do
  if [ "$arg" = --converter ]; then
    args+=(--converter "$build_dir/tools/mdx40to30/mdx40to30" --example examples/body-controller.mdx40.xml)
  else
    args+=("$arg")
  fi
done
exec "$build_dir/bench/romdx-bench" --dir "${BENCH_OUT:-bench-out}" "${args[@]}"
