#!/usr/bin/env bash
# Configures, builds and runs every test. Installs missing Debian packages when
# run as root; otherwise names the apt-get commands to run.
#   ./test.sh              the suite
#   ./test.sh --sanitize   the suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   ./test.sh --windows    the 64-bit Windows DLLs and tests, cross-built, run under Wine
# ROMDX_WERROR=1 builds with warnings as errors (CI does).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

mode=plain
ctest_args=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) mode=sanitize ;;
    --windows) mode=windows ;;
    -h|--help) sed -n '2,/^set /{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "test.sh: unknown option '$arg' (see --help)" >&2; exit 2 ;;
  esac
done

if [ "$mode" = windows ]; then
  exec scripts/test-windows.sh
fi

romdx_require_packages "${ROMDX_TEST_PACKAGES[@]}"
jobs=$(nproc 2>/dev/null || echo 2)
werror=OFF
[ "${ROMDX_WERROR:-0}" = 1 ] && werror=ON

case "$mode" in
  plain)
    build_dir=${BUILD_DIR:-build}
    cmake -S . -B "$build_dir" -DROMDX_BUILD_TESTS=ON -DROMDX_BUILD_BENCH=ON -DROMDX_WERROR=$werror >/dev/null
    ;;
  sanitize)
    build_dir=${BUILD_DIR:-build-sanitize}
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    cmake -S . -B "$build_dir" -DROMDX_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=Debug -DROMDX_WERROR=$werror \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    # The install check builds a plain host program, which cannot load instrumented libraries.
    ctest_args=(-E '^Packaging\.')
    ;;
esac

cmake --build "$build_dir" -j "$jobs"
# (cd rather than --test-dir, which ctest has from 3.20 only)
cd "$build_dir" && ctest --output-on-failure -j "$jobs" "${ctest_args[@]}"
