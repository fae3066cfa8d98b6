#!/usr/bin/env bash
# The converter over many files: 1,000 generated MDX 4.0 inputs of 55 to 75 KB
# converted with -j 1, with the default (one job per processor) and by xargs -P
# over one-job converters, each to fresh output files; then the time to plan
# the outputs of 250, 1,000 and 4,000 inputs.
#   bench/converter.sh [--runs N]   (default 3; medians are reported)
# Inputs and outputs go to bench-out/converter/ (BENCH_OUT to change it; about
# 250 MB for the 4,000 inputs, made once).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh

runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set /{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "converter.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done

romdx_bench_build mdx40to30 romdx-converter-bench
program=$build_dir/tools/mdx40to30/mdx40to30
helper=$build_dir/bench/romdx-converter-bench
work=${BENCH_OUT:-bench-out}/converter
cores=$(nproc)

[ -f "$work/in/ecu-03999.mdx40.xml" ] || "$helper" inputs "$work/in" 4000 >/dev/null
inputs=()
for i in $(seq -f '%05g' 0 999); do inputs+=("$work/in/ecu-$i.mdx40.xml"); done
kb=$(cat "${inputs[@]}" | wc -c | awk '{printf "%.1f", $1 / 1000 / 1000}')
per=$(( (${#inputs[@]} + cores - 1) / cores ))

# seconds NAME COMMAND...: one timed run into fresh outputs in $work/NAME.
seconds() {
  local name=$1; shift
  rm -rf "${work:?}/$name"
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The generated models refer to a few IDs they lack, so every input has
# warnings: they are printed (into a file) by every way of running alike.
one() { "$program" "${inputs[@]}" -d "$work/one" -j 1 --quiet 2>"$work/one.log"; }
all() { "$program" "${inputs[@]}" -d "$work/all" --quiet 2>"$work/all.log"; }
xargs_p() {
  printf '%s\n' "${inputs[@]}" | xargs -P "$cores" -n "$per" "$program" -d "$work/xargs_p" -j 1 --quiet 2>"$work/xargs_p.log"
}

# --check reads and checks without writing: the processor's part alone, with
# no file system (writing ends in an fsync per output) in the way.
check_one() { "$program" "${inputs[@]}" --check -j 1 --quiet 2>/dev/null; }
check_all() { "$program" "${inputs[@]}" --check --quiet 2>/dev/null; }
check_xargs_p() { printf '%s\n' "${inputs[@]}" | xargs -P "$cores" -n "$per" "$program" --check -j 1 --quiet 2>/dev/null; }

declare -A times
for name in one all xargs_p check_one check_all check_xargs_p; do
  times[$name]=$(for _ in $(seq "$runs"); do seconds "$name" "$name"; done | median)
done
diff -r "$work/one" "$work/all" >/dev/null || { echo "converter.sh: -j 1 and the default wrote different files" >&2; exit 1; }
diff -r "$work/one" "$work/xargs_p" >/dev/null || { echo "converter.sh: xargs wrote different files" >&2; exit 1; }

romdx_bench_header
echo "${#inputs[@]} inputs, ${kb} KB on average; medians of $runs runs, fresh outputs each run"
rows() {  # rows TITLE ONE ALL XARGS
  awk -v title="$1" -v n="${#inputs[@]}" -v one="$2" -v all="$3" -v px="$4" -v cores="$cores" -v per="$per" 'BEGIN {
    printf "%s\n", title
    printf "  -j 1                          %7.3f s  %7.0f files/s\n", one, n / one
    printf "  default (-j %d)                %7.3f s  %7.0f files/s  %5.2fx -j 1\n", cores, all, n / all, one / all
    printf "  xargs -P %d -n %d, -j 1 each   %7.3f s  %7.0f files/s  %5.2fx -j 1; the default takes %.2fx its time\n", cores, per, px, n / px, one / px, all / px
  }'
}
rows "converted (-d, fresh outputs)" "${times[one]}" "${times[all]}" "${times[xargs_p]}"
rows "read and checked only (--check)" "${times[check_one]}" "${times[check_all]}" "${times[check_xargs_p]}"
"$helper" plan "$work/in" 250 1000 4000
