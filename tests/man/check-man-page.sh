#!/usr/bin/env bash
# check-man-page.sh PROGRAM SECTION PAGE SOURCE_DIR [EXTRA]
# The manual page of a program says what its --help says: the page in the
# build is what scripts/help-to-man.sh makes of the program as built, it
# renders without a warning, and every line of the help, words as printed,
# stands in the rendered page; every option its EXAMPLES use is one the
# help names.
set -euo pipefail
program=$1 section=$2 page=$3 source=$4 extra=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-man-page: $*" >&2; exit 1; }

bash "$source/scripts/help-to-man.sh" "$program" "$section" "$work/fresh" $extra
cmp -s "$work/fresh" "$page" || fail "$page is not made from the program's current --help (rebuild)"

groff -man -Tutf8 -ww -z "$page" 2>"$work/warnings"
[ ! -s "$work/warnings" ] || fail "groff warns about $page: $(cat "$work/warnings")"

# One long line per paragraph, no hyphenation, no formatting: then each help
# line, its spaces squeezed, is a piece of the page's text.
groff -man -Tascii -rLL=2000n -rHY=0 -P-cbou "$page" 2>/dev/null | tr -s ' \n' '  ' >"$work/page.txt"
"$program" --help >"$work/help.txt"
squeeze() { printf '%s' "$1" | tr -s ' ' | sed 's/^ //'; }
has() { grep -qF -- "$(squeeze "$1")" "$work/page.txt"; }
missing=0
while IFS= read -r line; do
  case $line in
    '') continue ;;
    'Usage: '*) has "${line#Usage: }" ;;
    [!\ ]*:) has "$(printf '%s' "${line%:}" | tr '[:lower:]' '[:upper:]')" ;;
    '  '[!\ ]*'   '*) # "  TERM   text": the term, then its text
      term=${line#  }; term=${term%%   *}; text=${line#  "$term"}
      has "$term" && has "$text" ;;
    *) has "$line" ;;
  esac || { echo "not in the page: $line" >&2; missing=1; }
done <"$work/help.txt"
[ "$missing" -eq 0 ] || fail "$page lacks lines of '$(basename "$program") --help'"
# The examples' options, as long and short names (the command's own help for
# a subcommand's).
name=$(basename "$program")
if [ -n "$extra" ]; then
  grep -q '^\.SH EXAMPLES' "$page" && grep -q '^\.SH SEE ALSO' "$page" || fail "$page lacks EXAMPLES or SEE ALSO"
  sed -n '/^\.SH EXAMPLES/,/^\.SH /p' "$page" | grep "^$name " | sed 's/\\-/-/g; s/|.*//' >"$work/examples.txt"
  while read -r _ first _; do
    case $first in list|compare|view) "$program" "$first" --help >>"$work/help.txt" ;; esac
  done <"$work/examples.txt"
  for option in $(grep -oE '(^| )--?[a-z][a-z-]*' "$work/examples.txt" | sort -u); do
    grep -qE -- "(^|[ ,])$option([ ,=]|$)" "$work/help.txt" || { echo "an example's $option is not in the help" >&2; missing=1; }
  done
  [ "$missing" -eq 0 ] || fail "$page has examples with options the program does not have"
fi
echo "$page agrees with --help"
