#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; arguments go to romdx-bench
# (default: 1, 32 and 256 MiB; --gb adds 1 GiB, --help lists the rest).
#   bench/run.sh --converter [--sizes 1,100,1024] the converter on the bundled
#                                                 example with its DIDs repeated
#   bench/run.sh --durable [--sizes 32,256]       Write against pugixml's save with
#                                                 the same flushes, and both without
#   bench/run.sh --threads 1,2,4,8 [--sizes 16]   writes on several threads at once
#   bench/run.sh --memory-only [--sizes 256]      a first Write's peak memory
#   bench/run.sh --batch [--runs N]               1,000 small inputs: default,
#                                                 --no-sync, xargs -n 1 (bench/converter.sh --sync)
# Documents are written under bench-out/ (about 3 GiB of disk with --gb).
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in -h|--help)
  # The header above, without building; the benchmark program's own options
  # once it is built.
  sed -n '2,/^set /{/^#/p}' bench/run.sh | sed 's/^# \{0,1\}//'
  bench_program=${BUILD_DIR:-build-bench-release}/bench/romdx-bench
  if [ -x "$bench_program" ]; then
    echo; "$bench_program" --help
  else
    echo; echo "(romdx-bench's own options: bench/run.sh builds it; then bench/run.sh --help lists them)"
  fi
  exit 0 ;;
esac
if [ "${1:-}" = --batch ]; then
  shift
  exec bench/converter.sh --sync "$@"
fi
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
