#!/usr/bin/env bash
# The converter's memory on three hostile MDX 4.0 inputs, each a valid
# document built around one outsized part:
#   text   one text value of 100 MiB (a service's NAME)
#   refs   one SESSION_REFS attribute naming 800,000 IDs the document lacks
#   ids    400,000 sessions with the same ID
# Each is converted with `mdx40to30 FILE -o /dev/null` and read and checked
# with `--check`, in a fresh process; the table gives the peak resident set
# (/usr/bin/time's maximum resident set size), that peak beyond the baseline
# (the same command on the skeleton with none of the three parts), per input
# byte, per reference or ID for refs and ids, and the wall time.
#   bench/hostile-inputs.sh [--runs N] [--text-mib N] [--refs N] [--ids N] [CONVERTER...]
# Without a CONVERTER the Release build's mdx40to30 is built and measured;
# several are measured side by side, run by run in turn (e.g. a build of an
# earlier commit first). Medians of N runs (default 1). Inputs go to
# bench-out/hostile/ (BENCH_OUT to change it), made once per size.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=1
text_mib=100
refs=800000
ids=400000
converters=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --text-mib) text_mib=$2; shift 2 ;;
    --refs) refs=$2; shift 2 ;;
    --ids) ids=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set /{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "hostile-inputs.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
    *) converters+=("$1"); shift ;;
  esac
done

source bench/common.sh
if [ ${#converters[@]} -eq 0 ]; then
  romdx_bench_build mdx40to30
  converters=("$build_dir/tools/mdx40to30/mdx40to30")
fi
[ -x /usr/bin/time ] || { echo "hostile-inputs.sh: needs /usr/bin/time (Debian package time)" >&2; exit 1; }
work=${BENCH_OUT:-bench-out}/hostile
mkdir -p "$work"

# document FILE SESSIONS REFS NAME: the skeleton, with the duplicate sessions,
# the dangling references and the service's name each read from a file.
document() {
  {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<MDX VERSION="4.0">\n  <PROTOCOL>\n    <APPLICATION_LAYER>\n'
    printf '      <NEGATIVE_RESPONSE_CODES_SUPPORTED/>\n      <SESSIONS_SUPPORTED>\n'
    printf '        <SESSION ID="ses_default"><NAME>Default session</NAME><NUMBER>0x01</NUMBER></SESSION>\n'
    cat "$2"
    printf '      </SESSIONS_SUPPORTED>\n      <SECURITY_LEVELS_SUPPORTED/>\n      <SERVICES_SUPPORTED>\n'
    printf '        <SERVICE ID="svc_22" SESSION_REFS="ses_default'
    cat "$3"
    printf '">\n          <NAME>'
    cat "$4"
    printf '</NAME>\n          <NUMBER>0x22</NUMBER>\n        </SERVICE>\n      </SERVICES_SUPPORTED>\n'
    printf '    </APPLICATION_LAYER>\n  </PROTOCOL>\n</MDX>\n'
  } >"$1.part"
  mv "$1.part" "$1"
}

empty=$work/empty.part-of
: >"$empty"
printf 'Read data by identifier' >"$work/name-small"
base=$work/skeleton.mdx40.xml
[ -f "$base" ] || document "$base" "$empty" "$empty" "$work/name-small"
text=$work/text-${text_mib}mib.mdx40.xml
if [ ! -f "$text" ]; then
  # Prose of ASCII words: four bytes of wchar_t per input byte in the model.
  # (yes ends on the broken pipe: not a failure)
  { yes 'Reads a data record by its identifier and returns it whole; ' || true; } | { tr -d '\n' || true; } |
    head -c $((text_mib * 1024 * 1024)) >"$work/name-big"
  document "$text" "$empty" "$empty" "$work/name-big"
  rm -f "$work/name-big"
fi
refs_file=$work/refs-$refs.mdx40.xml
if [ ! -f "$refs_file" ]; then
  seq -f ' r%06g' 1 "$refs" | tr -d '\n' >"$work/refs-list"
  document "$refs_file" "$empty" "$work/refs-list" "$work/name-small"
  rm -f "$work/refs-list"
fi
ids_file=$work/ids-$ids.mdx40.xml
if [ ! -f "$ids_file" ]; then
  { yes '        <SESSION ID="dup"><NAME>s</NAME><NUMBER>1</NUMBER></SESSION>' || true; } | head -n "$ids" >"$work/ids-list"
  document "$ids_file" "$work/ids-list" "$empty" "$work/name-small"
  rm -f "$work/ids-list"
fi

# measure CONVERTER FILE MODE: "KB SECONDS" of one fresh process.
measure() {
  local mode=()
  [ "$3" = check ] && mode=(--check) || mode=(-o /dev/null)
  /usr/bin/time -f '%M %e' -o "$work/time.txt" "$1" "$2" "${mode[@]}" 2>/dev/null >/dev/null || true
  cat "$work/time.txt"
}
median() { sort -n | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }'; }

romdx_bench_header
echo "medians of $runs runs; peak: maximum resident set; beyond: the peak less the skeleton's (same converter, same mode)"
declare -A result
for mode in convert check; do
  for c in "${!converters[@]}"; do
    result[$c,base,$mode]=$(for _ in $(seq "$runs"); do measure "${converters[$c]}" "$base" "$mode"; done | median)
  done
  for name in text refs ids; do
    case $name in text) file=$text ;; refs) file=$refs_file ;; ids) file=$ids_file ;; esac
    for _ in $(seq "$runs"); do
      for c in "${!converters[@]}"; do
        echo "$c $(measure "${converters[$c]}" "$file" "$mode")"
      done
    done >"$work/runs.txt"
    for c in "${!converters[@]}"; do
      result[$c,$name,$mode]=$(awk -v c="$c" '$1 == c { print $2, $3 }' "$work/runs.txt" | median)
    done
  done
done

printf '%-34s %-7s %-5s %9s %9s %9s %9s %8s\n' converter input mode 'peak MB' 'beyond MB' 'B/byte' 'B/item' seconds
for c in "${!converters[@]}"; do
  for mode in convert check; do
    read -r base_kb _ <<<"${result[$c,base,$mode]}"
    for name in text refs ids; do
      case $name in text) file=$text; items=0 ;; refs) file=$refs_file; items=$refs ;; ids) file=$ids_file; items=$ids ;; esac
      read -r kb secs <<<"${result[$c,$name,$mode]}"
      bytes=$(($(wc -c <"$file") - $(wc -c <"$base")))
      awk -v conv="${converters[$c]}" -v name="$name" -v mode="$mode" -v kb="$kb" -v base="$base_kb" -v bytes="$bytes" \
        -v items="$items" -v secs="$secs" 'BEGIN {
          beyond = (kb - base) * 1024
          per_item = items > 0 ? sprintf("%9.0f", beyond / items) : sprintf("%9s", "")
          printf "%-34s %-7s %-5s %9.1f %9.1f %9.2f %s %8.2f\n", substr(conv, length(conv) > 34 ? length(conv) - 33 : 1),
            name, mode, kb * 1024 / 1e6, beyond / 1e6, beyond / bytes, per_item, secs
        }'
    done
  done
done
echo "skeleton's peak: $(for c in "${!converters[@]}"; do printf '%s %s MB / %s MB (convert / check); ' "$c" \
  "$(awk -v k="${result[$c,base,convert]% *}" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')" \
  "$(awk -v k="${result[$c,base,check]% *}" 'BEGIN { printf "%.1f", k * 1024 / 1e6 }')"; done)"
