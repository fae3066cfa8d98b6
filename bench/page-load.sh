#!/usr/bin/env bash
# The pages of mdx40 for large inputs: page-load.sh [--sizes 1,32] [--reps 3]
# For each size (MiB) the benchmark generator writes two MDX 4.0 files that
# differ in one object in a hundred (romdx-bench-compare); then
#   mdx40 view OLD -o view.html          and
#   mdx40 compare OLD NEW --html -o diff.html
# are timed, and each page is loaded by headless Chromium: the time from
# start to the first screenshot (the page parsed, its script run, the first
# screen laid out and painted) and to --dump-dom (the whole DOM serialised),
# each less the same for an empty page, median of the runs. bench/README.md
# ("mdx40 pages") has the figures. Files go to bench-out/pages/.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh

sizes=1,32
reps=3
while [ $# -gt 0 ]; do
  case $1 in
  --sizes) sizes=$2; shift 2 ;;
  --reps) reps=$2; shift 2 ;;
  *) echo "usage: bench/page-load.sh [--sizes 1,32] [--reps 3]" >&2; exit 2 ;;
  esac
done
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || { echo "page-load.sh: Chromium is not installed (Debian package chromium)" >&2; exit 1; }

romdx_bench_build romdx-bench-compare mdx40
out=${BENCH_OUT:-bench-out}/pages
mkdir -p "$out"
out=$(cd "$out" && pwd)  # file:// needs the whole path
profile_root=$(mktemp -d)
trap 'rm -rf "$profile_root"' EXIT
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)

now() { date +%s.%N; }
# seconds COMMAND...: wall time of one run.
seconds() { local start; start=$(now); "$@" >/dev/null 2>&1; echo "$(now) - $start" | bc -l; }
median() { sort -g | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.2f", (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'; }
browse() {
  local profile
  profile=$(mktemp -d -p "$profile_root")
  timeout 600 "$browser" --headless "${sandbox[@]}" --disable-gpu --no-first-run --user-data-dir="$profile" "$@"
  rm -rf "$profile"
}
# load PAGE MODE: the median time of Chromium's MODE (screenshot or dump-dom) on PAGE.
load() {
  local mode=$2 i
  for i in $(seq "$reps"); do
    if [ "$mode" = screenshot ]; then
      seconds browse --hide-scrollbars --window-size=1280,900 --screenshot="$out/shot.png" "file://$1"
    else
      seconds browse --dump-dom "file://$1"
    fi
  done | median
}

printf '<!DOCTYPE html><html><body></body></html>\n' >"$out/empty.html"
empty_shot=$(load "$out/empty.html" screenshot)
empty_dom=$(load "$out/empty.html" dump-dom)
romdx_bench_header
echo "Chromium: $("$browser" --version 2>/dev/null | head -1); an empty page: screenshot ${empty_shot} s, dump-dom ${empty_dom} s (subtracted below)"
printf '%-6s %-8s %12s %10s %12s %14s %12s\n' input page "input MiB" "page MiB" "written s" "first screen s" "whole DOM s"
IFS=, read -r -a size_list <<<"$sizes"
for mib in "${size_list[@]}"; do
  "$build_dir/bench/romdx-bench-compare" --mib "$mib" --reps 1 --dir "$out" >/dev/null
  old=$out/compare-old.mdx40.xml new=$out/compare-new.mdx40.xml
  in_mib=$(echo "$(stat -c %s "$old") / 1048576" | bc -l)
  view_s=$(for i in $(seq "$reps"); do seconds "$build_dir/tools/mdx40/mdx40" view "$old" -o "$out/view-$mib.html"; done | median)
  diff_s=$(for i in $(seq "$reps"); do
    start=$(now); "$build_dir/tools/mdx40/mdx40" compare "$old" "$new" --html -o "$out/diff-$mib.html" || true
    echo "$(now) - $start" | bc -l; done | median)
  for page in view diff; do
    file=$out/$page-$mib.html
    written=$([ $page = view ] && echo "$view_s" || echo "$diff_s")
    shot=$(load "$file" screenshot)
    dom=$(load "$file" dump-dom)
    printf '%-6s %-8s %12.1f %10.1f %12s %14.2f %12.2f\n' "$mib" "$page" "$in_mib" \
      "$(echo "$(stat -c %s "$file") / 1048576" | bc -l)" "$written" "$(echo "$shot - $empty_shot" | bc -l)" \
      "$(echo "$dom - $empty_dom" | bc -l)"
  done
done
