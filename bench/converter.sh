#!/usr/bin/env bash
# The converter over many files: 1,000 generated MDX 4.0 inputs of 55 to 75 KB
# converted with -j 1, with the default (one job per processor) and by xargs -P
# over one-job converters, each to fresh output files; then the time to plan
# the outputs of 250, 1,000 and 4,000 inputs.
#   bench/converter.sh [--runs N]   (default 3; medians are reported)
#   bench/converter.sh --sync [--runs N]
#       what the flushes cost a batch: the 1,000 inputs converted by the
#       default (one job per processor), the same with --no-sync, and by
#       xargs -P $(nproc) -n 1 starting one converter per input (with and
#       without --no-sync); each run into an existing, emptied output folder
#       (a folder still to be made has its first outputs written by the
#       library's Write, which always flushes); runs alternate, A B C D A B ...
# Runs of the different ways alternate (A B C A B C ...), each into fresh outputs.
# Inputs and outputs go to bench-out/converter/ (BENCH_OUT to change it; about
# 250 MB for the 4,000 inputs, made once).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh

runs=3
sync_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --sync) sync_only=1; shift ;;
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

# The flushes: into an existing folder, emptied and its emptying committed
# (the folder flushed) before the clock starts.
fresh_folder() { rm -rf "${work:?}/$1"; mkdir -p "$work/$1"; sync "$work/$1"; }
timed_in_folder() {
  local name=$1; shift
  fresh_folder "$name"
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}
synced() { "$program" "${inputs[@]}" -d "$work/synced" --quiet 2>"$work/synced.log"; }
unsynced() { "$program" "${inputs[@]}" -d "$work/unsynced" --quiet --no-sync 2>"$work/unsynced.log"; }
xargs_1() {
  printf '%s\n' "${inputs[@]}" | xargs -P "$cores" -n 1 "$program" -d "$work/xargs_1" -j 1 --quiet 2>"$work/xargs_1.log"
}
xargs_1_unsynced() {
  printf '%s\n' "${inputs[@]}" | xargs -P "$cores" -n 1 "$program" -d "$work/xargs_1_unsynced" -j 1 --quiet --no-sync \
    2>"$work/xargs_1_unsynced.log"
}
if [ "$sync_only" = 1 ]; then
  declare -A samples
  names=(synced unsynced xargs_1 xargs_1_unsynced)
  for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do samples[$name]+="$(timed_in_folder "$name" "$name") "; done
  done
  for name in unsynced xargs_1 xargs_1_unsynced; do
    diff -r "$work/synced" "$work/$name" >/dev/null || { echo "converter.sh: $name wrote different files" >&2; exit 1; }
  done
  romdx_bench_header
  echo "${#inputs[@]} inputs, ${kb} KB on average; $runs runs of each, alternating, into an existing emptied folder"
  # Every run's time, the median, and the default's time over each way's in the same round.
  awk -v n="${#inputs[@]}" -v cores="$cores" \
      -v a="${samples[synced]}" -v b="${samples[unsynced]}" -v c="${samples[xargs_1]}" -v d="${samples[xargs_1_unsynced]}" '
    function median(list, k,   v, m, i, j, t) {
      m = split(list, v, " ")
      for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
    }
    function ratios(x, y,   vx, vy, m, i, r, lo, hi, out) {
      m = split(x, vx, " "); split(y, vy, " ")
      out = ""; lo = 1e9; hi = 0
      for (i = 1; i <= m; i++) { r = vx[i] / vy[i]; out = out r " "; if (r < lo) lo = r; if (r > hi) hi = r }
      return sprintf("%.2fx (%.2f to %.2fx)", median(out), lo, hi)
    }
    function row(title, list) {
      printf "  %-44s %7.3f s  %6.0f files/s   runs: %s\n", title, median(list), n / median(list), list
    }
    BEGIN {
      row("default (-j " cores ")", a)
      row("default, --no-sync", b)
      row("xargs -P " cores " -n 1, one converter per input", c)
      row("xargs -P " cores " -n 1, --no-sync", d)
      printf "  default / --no-sync, round by round:        %s\n", ratios(a, b)
      printf "  xargs -n 1 / default, round by round:       %s\n", ratios(c, a)
      printf "  xargs -n 1 --no-sync / --no-sync:           %s\n", ratios(d, b)
    }'
  exit 0
fi

declare -A samples
names=(one all xargs_p check_one check_all check_xargs_p)
for _ in $(seq "$runs"); do
  for name in "${names[@]}"; do samples[$name]+="$(seconds "$name" "$name")"$'\n'; done
done
declare -A times
for name in "${names[@]}"; do times[$name]=$(printf '%s' "${samples[$name]}" | median); done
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
