#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; arguments go to romdx-bench
# (default: 1, 32 and 256 MiB; --gb adds 1 GiB, --help lists the rest).
#   bench/run.sh --converter [--sizes 100,1024]   the converter on the bundled
#                                                 example with its DIDs repeated
# Documents are written under bench-out/ (about 3 GiB of disk with --gb).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh

romdx_bench_build romdx-bench mdx40to30
romdx_bench_header
args=()
for arg in "$@"; do
  if [ "$arg" = --converter ]; then
    args+=(--converter "$build_dir/tools/mdx40to30/mdx40to30" --example examples/body-controller.mdx40.xml)
  else
    args+=("$arg")
  fi
done
exec "$build_dir/bench/romdx-bench" --dir "${BENCH_OUT:-bench-out}" "${args[@]}"
