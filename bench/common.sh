# Sourced by the benchmark scripts from the repository root: the packages,
# one Release build folder for every benchmark, and the line that says where
# and when the figures were taken.

source scripts/packages.sh
romdx_require_packages "${ROMDX_BENCH_PACKAGES[@]}"

build_dir=${BUILD_DIR:-build-bench-release}

# romdx_bench_build TARGET...: configures the Release build once and builds the targets.
romdx_bench_build() {
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DROMDX_BUILD_BENCH=ON -DROMDX_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target "$@" >/dev/null
}

# romdx_bench_header: "2026-12-24 08:12 UTC, 15 cores, Linux x86_64, load average 1.30 2.10 2.40".
romdx_bench_header() {
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc 2>/dev/null || echo '?') cores, $(uname -sm), load average $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo '?')"
}
