#!/usr/bin/env bash
# help-to-man.sh PROGRAM SECTION OUTPUT [EXTRA]
# Writes the manual page of a command-line program from its --help and
# --version, so the page says what the program says. The help is read as
# CLI11 prints it: a description line, "Usage: ...", sections headed
# "Name:" (options, positionals and subcommands, also "Options of list:", as
# "  TERM   text", long terms with the text on the next line) and free text;
# lines "  0  text" in free text are terms as well. EXTRA, roff of sections
# the help has no place for (EXAMPLES, SEE ALSO), is appended as it is.
# The build runs it for each program named in romdx_add_man_page (cmake/ManPage.cmake).
set -euo pipefail
program=$1 section=$2 output=$3 extra=${4:-}
name=$(basename "$program")
name=${name%.exe}
help=$("$program" --help)
version=$("$program" --version | head -n 1)

{
  printf '.\\" Made by scripts/help-to-man.sh from "%s --help"; edit the help, not this page.\n' "$name"
  printf '.TH %s %s "" "%s" "User Commands"\n' "$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')" "$section" "$version"
  printf '%s\n' "$help" | awk -v name="$name" '
    # roff: a backslash is \e, a hyphen \-; a line must not begin with . or '\''.
    function esc(s) { gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s); return s }
    function text(s) { s = esc(s); if (s ~ /^[.'\'']/) s = "\\&" s; return s }
    function term(t, d) { pending = 0; print ".TP"; print "\\fB" esc(t) "\\fR"; if (d != "") print text(d) }
    # A blank line starts a paragraph, unless a section or a term comes next.
    function flush() { if (pending) print ".PP"; pending = 0 }
    NR == 1 {
      description = $0
      sub(/\.$/, "", description)
      print ".SH NAME"
      print esc(name) " \\- " esc(tolower(substr(description, 1, 1)) substr(description, 2))
      next
    }
    /^Usage: / {
      sub(/^Usage: /, "")
      print ".SH SYNOPSIS"
      print text($0)
      print ".SH DESCRIPTION"
      print text(description ".")
      next
    }
    /^[^ ].*:$/ {
      header = $0; sub(/:$/, "", header)
      options = (header ~ /^(Options|Positionals|Subcommands)( |$)/)
      print ".SH " toupper(esc(header))
      pending = 0
      next
    }
    /^$/ { pending = 1; next }
    options && /^  [^ ]/ {
      line = substr($0, 3)
      if (match(line, /   *[^ ]/)) term(substr(line, 1, RSTART - 1), substr(line, RSTART + RLENGTH - 1))
      else term(line, "")
      next
    }
    options && /^        *[^ ]/ { sub(/^ +/, ""); print text($0); next }
    /^  [0-9]+  [^ ]/ { line = substr($0, 3); match(line, /  +/); term(substr(line, 1, RSTART - 1), substr(line, RSTART + RLENGTH)); next }
    { flush(); sub(/^ +/, ""); print text($0) }
  '
  [ -z "$extra" ] || cat "$extra"
} >"$output.tmp"
mv "$output.tmp" "$output"
