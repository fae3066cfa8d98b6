#!/usr/bin/env bash
# Runs the commands of every ```console block of README.md and compares what
# they print with the block, so the examples cannot drift from the programs.
#   scripts/readme-examples.sh [BUILD_DIR]            check (default BUILD_DIR: build)
#   scripts/readme-examples.sh --update [BUILD_DIR]   rewrite the blocks from real runs
# ROMDX_UPDATE_GOLDEN=1 updates as well (so ROMDX_UPDATE_GOLDEN=1 ./test.sh does).
# README=FILE checks another copy of the README.
#
# A block is lines "$ COMMAND" each followed by what the command prints on
# standard output and standard error. The commands of one block run in one
# shell, in order, from a copy of the repository root (its entries linked,
# out/ empty, build/ the build folder) with an empty environment besides
# PATH, HOME and LANG, so they work as written from the repository root.
# Durations ("0.004 s") are not compared. A line "..." stands for any number
# of lines; an update keeps as many lines before and after it as there were.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
update=false
[ "${1:-}" = --update ] && { update=true; shift; }
[ "${ROMDX_UPDATE_GOLDEN:-}" = 1 ] && update=true
build_dir=$(cd "${1:-$source_dir/build}" && pwd)
readme=${README:-$source_dir/README.md}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir "$root"
for entry in "$source_dir"/*; do
  case ${entry##*/} in out|build*) continue ;; esac
  ln -s "$entry" "$root/${entry##*/}"
done
ln -s "$build_dir" "$root/build"

# The blocks, one file each: block.1, block.2, ...
awk -v dir="$work" '
  /^```console[ \t]*$/ { n++; inside = 1; file = dir "/block." n; printf "" > file; next }
  inside && /^```[ \t]*$/ { inside = 0; close(file); next }
  inside { print > file }
' "$readme"
count=$(find "$work" -maxdepth 1 -name 'block.*' | wc -l)
[ "$count" -gt 0 ] || { echo "readme-examples: no console block in $readme" >&2; exit 1; }

mask() { sed -E 's/[0-9]+\.[0-9]+ s\b/#.### s/g' "$1"; }

failed=0
for ((n = 1; n <= count; n++)); do
  block=$work/block.$n
  # The run: each command echoed as in the block, then what it printed.
  script=$work/script.$n
  : >"$script"
  while IFS= read -r line; do
    case $line in
      '$ '*) printf 'printf "%%s\\n" %q\n%s 2>&1 || true\n' "$line" "${line#\$ }" >>"$script" ;;
    esac
  done <"$block"
  (cd "$root" && env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="${HOME:-/root}" LANG=C.UTF-8 bash "$script") \
    >"$work/actual.$n" 2>&1 </dev/null

  elisions=$(grep -cx '\.\.\.' "$block" || true)
  if [ "$elisions" -gt 1 ]; then
    echo "readme-examples: block $n has more than one '...' line" >&2; exit 1
  fi
  if [ "$elisions" -eq 1 ]; then
    head_lines=$(($(grep -nx '\.\.\.' "$block" | cut -d: -f1) - 1))
    tail_lines=$(($(wc -l <"$block") - head_lines - 1))
    total=$(wc -l <"$work/actual.$n")
    if [ "$total" -ge $((head_lines + tail_lines)) ]; then
      { head -n "$head_lines" "$work/actual.$n"; echo '...'; tail -n "$tail_lines" "$work/actual.$n"; } >"$work/expected.$n"
    else
      cp "$work/actual.$n" "$work/expected.$n"
    fi
  else
    cp "$work/actual.$n" "$work/expected.$n"
  fi

  if diff -u --label "README.md console block $n" --label "what the commands print" \
      <(mask "$block") <(mask "$work/expected.$n") >"$work/diff.$n"; then
    cp "$block" "$work/expected.$n" # an update leaves a matching block as it stands
  else
    if $update; then
      echo "readme-examples: block $n rewritten" >&2
    else
      cat "$work/diff.$n" >&2
      failed=1
    fi
  fi
done

if $update; then
  # Each block body replaced by its new text, everything else kept byte for byte.
  awk -v dir="$work" '
    /^```console[ \t]*$/ { n++; print; inside = 1
      file = dir "/expected." n
      while ((getline line < file) > 0) print line
      close(file); next }
    inside && /^```[ \t]*$/ { inside = 0; print; next }
    inside { next }
    { print }
  ' "$readme" >"$work/README.new"
  cmp -s "$work/README.new" "$readme" || cat "$work/README.new" >"$readme"
  exit 0
fi
if [ "$failed" -ne 0 ]; then
  echo "readme-examples: README.md shows what the programs do not print (regenerate: scripts/readme-examples.sh --update, review the diff)" >&2
  exit 1
fi
echo "readme-examples: $count console blocks match"
