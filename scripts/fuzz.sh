#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time.
#   scripts/fuzz.sh                      every target for 60 seconds
#   scripts/fuzz.sh -t 3600 write_model  one target for an hour
#   scripts/fuzz.sh -j 8 -t 600          every target, 8 worker processes each
# Each run starts from the seed corpus tests/fuzz/corpus/<target> and what
# earlier runs found (build-fuzz/corpus/<target>, kept); an input that fails
# lands in build-fuzz/crashes/<target>/ and the script exits non-zero. To keep
# a new input as a seed: copy it to tests/fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

seconds=60
workers=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t|--time) seconds=$2; shift 2 ;;
    -j|--jobs) workers=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

romdx_require_packages "${ROMDX_TEST_PACKAGES[@]}" clang libclang-rt-dev
build_dir=${BUILD_DIR:-build-fuzz}
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DROMDX_BUILD_TESTS=ON -DROMDX_BUILD_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# A target whose code is not in this tree yet (the reader's) has a corpus but no build.
built=()
for target in "${targets[@]}"; do
  if grep -qx "$target" "$build_dir/fuzz-targets.txt"; then built+=("$target"); else echo "fuzz $target: not built in this tree, skipped"; fi
done
targets=("${built[@]}")
[ ${#targets[@]} -eq 0 ] && exit 0
cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  crashes="$build_dir/crashes/$target"
  log="$build_dir/fuzz-$target.log"
  mkdir -p "$corpus" "$crashes"
  parallel=()
  [ "$workers" -gt 1 ] && parallel=(-fork="$workers" -ignore_crashes=0)
  if "$build_dir/tests/fuzz_$target" "${parallel[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    result=clean
  else
    result="FAILED (see $log and $crashes/)"
    status=1
  fi
  # One process prints its total at the end; with workers, the last progress line has it.
  runs=$( (grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" || true) | awk '{s += $2} END {print s + 0}')
  if [ "$runs" = 0 ]; then
    runs=$( (grep -o '^#[0-9]*:' "$log" || true) | tail -1 | tr -d '#:')
  fi
  echo "fuzz $target: $runs inputs in ${seconds} s ($workers worker(s)), corpus $(ls "$corpus" | wc -l) inputs: $result"
done
exit $status
