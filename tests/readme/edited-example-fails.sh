#!/usr/bin/env bash
# edited-example-fails.sh SOURCE_DIR BUILD_DIR
# The README check must notice a console block that no longer shows what the
# commands print: a changed number, a lost line, an extra line.
set -euo pipefail
source=$1 build=$2
unset ROMDX_UPDATE_GOLDEN
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_fails() { # NAME SED-SCRIPT
  sed -e "$2" "$source/README.md" >"$work/README.md"
  if cmp -s "$work/README.md" "$source/README.md"; then echo "$1: the edit changed nothing" >&2; exit 1; fi
  if README=$work/README.md bash "$source/scripts/readme-examples.sh" "$build" >"$work/out" 2>&1; then
    echo "$1: the check passed an edited README" >&2; exit 1
  fi
  grep -q 'README.md shows what the programs do not print' "$work/out" || { cat "$work/out" >&2; exit 1; }
}

# The element count of the first output line, one higher.
check_fails changed-number '0,/^wrote out\/body-controller/{/^wrote out\/body-controller/s/(\([0-9]*\) elements/(1\1 elements/}'
# The error line of a missing input, gone.
check_fails lost-line '/^nothere.xml: error: cannot open the file: No such file or directory$/d'
# A line the program does not print, after the first command.
check_fails extra-line '0,/^\$ \.\/run\.sh$/{/^\$ \.\/run\.sh$/a\
wrote out/extra.mdx30.xml (1 elements, 1 bytes)
}'
echo "edited examples are caught"
