#!/usr/bin/env bash
# The converter's memory on three hostile MDX 4.0 inputs, each a valid
# document built around one outsized part:
#   text   one text value of 100 MiB (a service's NAME, ASCII prose)
#   refs   one SESSION_REFS attribute naming 800,000 IDs the document lacks
#   ids    400,000 sessions with the same ID
# Each is converted with `mdx40to30 FILE -o /dev/null` and read and checked
# with `mdx40to30 FILE --check`, in a fresh process, findings and all printed
# (to /dev/null). Columns: the peak resident set (/usr/bin/time's maximum
# resident set size); "beyond", that peak less the peak of the same command
# on the skeleton (the same document without its outsized part); that per
# byte the input has more than the skeleton, and per reference or ID; for
# ids also per ID beyond its twin, the same sessions with unique IDs of the
# same length (what a duplicate costs more than an ID); the wall time.
#   bench/hostile-inputs.sh [--runs N] [--text-mib N] [--refs N] [--ids N] [[LABEL=]CONVERTER...]
# Without a CONVERTER the Release build's mdx40to30 is built and measured.
# Several are measured side by side, one after the other within each run
# (e.g. before=/tmp/old/build/tools/mdx40to30/mdx40to30 after=build/...).
# Medians of N runs (default 1). Inputs go to bench-out/hostile/ (BENCH_OUT
# to change it), made once per size.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=1
text_mib=100
refs=800000
ids=400000
labels=()
converters=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --text-mib) text_mib=$2; shift 2 ;;
    --refs) refs=$2; shift 2 ;;
    --ids) ids=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set /{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "hostile-inputs.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
    *=*) labels+=("${1%%=*}"); converters+=("${1#*=}"); shift ;;
    *) labels+=("#$((${#converters[@]} + 1))"); converters+=("$1"); shift ;;
  esac
done

source bench/common.sh
if [ ${#converters[@]} -eq 0 ]; then
  romdx_bench_build mdx40to30
  labels=(mdx40to30)
  converters=("$build_dir/tools/mdx40to30/mdx40to30")
fi
[ -x /usr/bin/time ] || { echo "hostile-inputs.sh: needs /usr/bin/time (Debian package time)" >&2; exit 1; }
work=${BENCH_OUT:-bench-out}/hostile
mkdir -p "$work"

# document FILE SESSIONS REFS NAME: the skeleton, with the sessions, the
# dangling references and the service's name each read from a file.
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
skeleton=$work/skeleton.mdx40.xml
[ -f "$skeleton" ] || document "$skeleton" "$empty" "$empty" "$work/name-small"
text=$work/text-${text_mib}mib.mdx40.xml
if [ ! -f "$text" ]; then
  # ASCII words: the model holds four bytes of wchar_t per input byte. (yes
  # and tr end on the broken pipe: no failure.)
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
unique_file=$work/unique-ids-$ids.mdx40.xml
if [ ! -f "$ids_file" ] || [ ! -f "$unique_file" ]; then
  # The twin's IDs are as long: s0001, s0002, ... (base 36).
  sessions() {
    awk -v n="$ids" -v same="$1" 'BEGIN {
      digits = "0123456789abcdefghijklmnopqrstuvwxyz"
      for (i = 1; i <= n; i++) {
        id = ""
        v = same ? 0 : i
        for (k = 0; k < 4; k++) { id = substr(digits, v % 36 + 1, 1) id; v = int(v / 36) }
        printf "        <SESSION ID=\"s%s\"><NAME>s</NAME><NUMBER>1</NUMBER></SESSION>\n", id
      }
    }' >"$work/ids-list"
  }
  sessions 1
  document "$ids_file" "$work/ids-list" "$empty" "$work/name-small"
  sessions 0
  document "$unique_file" "$work/ids-list" "$empty" "$work/name-small"
  rm -f "$work/ids-list"
fi

# measure CONVERTER FILE MODE: "KB SECONDS" of one fresh process.
measure() {
  local mode=(-o /dev/null)
  [ "$3" = check ] && mode=(--check)
  /usr/bin/time -f '%M %e' -o "$work/time.txt" "$1" "$2" "${mode[@]}" >/dev/null 2>&1 || true
  cat "$work/time.txt"
}
median() { sort -n | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }'; }

declare -A file=([skeleton]=$skeleton [text]=$text [refs]=$refs_file [ids]=$ids_file [unique]=$unique_file)
declare -A twin=([text]=skeleton [refs]=skeleton [ids]=unique)
declare -A items=([text]=0 [refs]=$refs [ids]=$ids)
declare -A result
for mode in convert check; do
  for name in skeleton unique text refs ids; do
    for _ in $(seq "$runs"); do
      for c in "${!converters[@]}"; do echo "$c $(measure "${converters[$c]}" "${file[$name]}" "$mode")"; done
    done >"$work/runs.txt"
    for c in "${!converters[@]}"; do
      result[$c,$name,$mode]=$(awk -v c="$c" '$1 == c { print $2, $3 }' "$work/runs.txt" | median)
    done
  done
done

romdx_bench_header
echo "medians of $runs runs, each input in a fresh process; the peak beyond the skeleton's (same converter, same mode)"
echo "per byte the input has more, and per reference or ID; for ids also beyond the twin with unique IDs"
printf '%-12s %-5s %-7s %9s %9s %8s %8s %11s %8s\n' converter input mode 'peak MB' 'beyond MB' 'B/byte' 'B/item' 'B/item twin' seconds
skeleton_bytes=$(wc -c <"$skeleton")
for c in "${!converters[@]}"; do
  for mode in convert check; do
    read -r base_kb _ <<<"${result[$c,skeleton,$mode]}"
    for name in text refs ids; do
      read -r kb secs <<<"${result[$c,$name,$mode]}"
      read -r twin_kb _ <<<"${result[$c,${twin[$name]},$mode]}"
      bytes=$(($(wc -c <"${file[$name]}") - skeleton_bytes))
      awk -v label="${labels[$c]}" -v name="$name" -v mode="$mode" -v kb="$kb" -v base="$base_kb" -v twin="$twin_kb" \
        -v bytes="$bytes" -v items="${items[$name]}" -v secs="$secs" -v has_twin="$([ "${twin[$name]}" = skeleton ] || echo 1)" 'BEGIN {
          beyond = (kb - base) * 1024
          per_item = items > 0 ? sprintf("%8.0f", beyond / items) : sprintf("%8s", "")
          per_twin = has_twin ? sprintf("%11.0f", (kb - twin) * 1024 / items) : sprintf("%11s", "")
          printf "%-12s %-5s %-7s %9.1f %9.1f %8.2f %s %s %8.2f\n", label, name, mode, kb * 1024 / 1e6, beyond / 1e6,
            beyond / bytes, per_item, per_twin, secs
        }'
    done
  done
done
for c in "${!converters[@]}"; do
  awk -v label="${labels[$c]}" -v path="${converters[$c]}" -v s="${result[$c,skeleton,convert]% *}" \
    -v n="${result[$c,unique,convert]% *}" -v sc="${result[$c,skeleton,check]% *}" -v nc="${result[$c,unique,check]% *}" \
    'BEGIN { printf "%s = %s; twins convert/check: skeleton %.1f/%.1f MB, sessions with unique IDs %.1f/%.1f MB\n",
             label, path, s * 1024 / 1e6, sc * 1024 / 1e6, n * 1024 / 1e6, nc * 1024 / 1e6 }'
done
