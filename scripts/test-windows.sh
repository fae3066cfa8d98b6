#!/usr/bin/env bash
# The 64-bit Windows build (./test.sh --windows): cross-builds GoogleTest, the
# DLLs, the programs and the tests with MinGW-w64 into build-windows/, runs
# every test under Wine, then compares documents written by the Linux and the
# Windows programs byte for byte (scripts/compare-windows.sh).
# Installs the cross compiler and Wine when run as root and they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

romdx_require_packages "${ROMDX_TEST_PACKAGES[@]}" g++-mingw-w64-x86-64 wine wine64 googletest
jobs=$(nproc 2>/dev/null || echo 2)
root=$PWD
build_dir=${BUILD_DIR:-build-windows}
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
started=$SECONDS

step() { echo "== $* ($((SECONDS - started)) s)"; }

# Wine keeps its own Windows installation in the build folder, made once.
export WINEPREFIX=${WINEPREFIX:-$build_dir/wine}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

step "GoogleTest from /usr/src/googletest"
gtest_prefix=$build_dir/googletest-install
cmake -S /usr/src/googletest -B "$build_dir/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=ON >/dev/null
cmake --build "$build_dir/googletest" -j "$jobs" >/dev/null
cmake --install "$build_dir/googletest" >/dev/null

step "Other libraries the tree asks for"
deps_out=$(scripts/windows-deps.sh "$build_dir/deps" "$toolchain") || {
  echo "test.sh --windows: the libraries could not be staged (scripts/windows-deps.sh)" >&2
  exit 1
}
deps_args=()
[ -z "$deps_out" ] || mapfile -t deps_args <<<"$deps_out"
[ ${#deps_args[@]} -eq 0 ] || printf '  %s\n' "${deps_args[@]}"

step "Configure and build"
# Tests are listed when ctest runs, not at build time, so the build runs no Wine.
werror=OFF
[ "${ROMDX_WERROR:-0}" = 1 ] && werror=ON
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DROMDX_BUILD_TESTS=ON -DROMDX_WERROR=$werror \
  -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
  "${deps_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  step "Wine prefix $WINEPREFIX"
  wine wineboot --init >/dev/null 2>&1 || true
  wineserver -w 2>/dev/null || true
fi
# One Wine server for the whole run, and Wine's own background programs
# started now, away from the tests' output: a test program that started them
# would hand them its output pipe, and ctest would wait for them to end.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine wineboot </dev/null >/dev/null 2>&1 || true

step "Tests under Wine"
ctest_log=$build_dir/ctest-windows.log
set +e
# The install check builds a host program on the build machine: not for a cross build.
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" -E '^Packaging\.' 2>&1 | tee "$ctest_log"
ctest_status=${PIPESTATUS[0]}
tests_line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$ctest_log" | tail -1 || true)
rerun_note=
if [ "$ctest_status" -ne 0 ] && [ -n "$tests_line" ]; then
  # A program that Wine failed to start leaves no output at all; the failed
  # tests run once more, one at a time and with Wine's error messages, and
  # the summary names every test that failed the first time.
  failed_names=$(awk '/^The following tests FAILED:/ { inList = 1; next }
                      inList && /^[[:space:]]+[0-9]+ - / { sub(/^[[:space:]]+[0-9]+ - /, ""); sub(/ \([^()]*\)$/, ""); print; next }
                      { inList = 0 }' "$ctest_log")
  first_failures=$(tr '\n' ' ' <<<"$failed_names")
  step "Failed tests once more: $first_failures"
  # By name: ctest's own list of failed tests goes by numbers, which the
  # tests listed at run time do not keep.
  names_regex=$(sed 's/[][\.*^$(){}?+|/\\]/\\&/g' <<<"$failed_names" | paste -sd'|')
  WINEDEBUG=-all,err+all ctest --test-dir "$build_dir" --output-on-failure -E '^Packaging\.' \
    -R "^($names_regex)\$" 2>&1 | tee "$ctest_log.rerun"
  ctest_status=${PIPESTATUS[0]}
  rerun_note=" (failed at first, passed when run again: $first_failures)"
  [ "$ctest_status" -eq 0 ] || rerun_note=" (failed again when run alone: see $ctest_log.rerun)"
fi
set -e
tests_total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"${tests_line:-0 out of 0}")
tests_failed=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"${tests_line:-passed, 0 tests failed}")
[ -n "$tests_line" ] || tests_failed=1
[ "$ctest_status" -ne 0 ] || tests_failed=0

step "Linux and Windows documents"
compare_log=$build_dir/compare-windows.log
set +e
scripts/compare-windows.sh "$build_dir" 2>&1 | tee "$compare_log"
compare_status=${PIPESTATUS[0]}
set -e
compared=$(grep -c '^same ' "$compare_log" || true)
differing=$(grep -c '^DIFFERS ' "$compare_log" || true)
skipped=$(grep -c '^SKIPPED ' "$compare_log" || true)
[ "$compare_status" -eq 0 ] || [ "$differing" -gt 0 ] || differing=1

echo
echo "== Windows summary ($((SECONDS - started)) s)"
echo "  tests under Wine:       ${tests_line:-no test ran}$rerun_note"
echo "  documents Linux = Windows: $compared same, $differing differing, $skipped skipped"
passed=$((tests_total - tests_failed + compared))
failed=$((tests_failed + differing))
echo "windows: $passed passed, $failed failed"
[ "$ctest_status" -eq 0 ] && [ "$compare_status" -eq 0 ]
