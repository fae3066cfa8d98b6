#!/usr/bin/env bash
# Runs the built converter as a user would: cli-cases.sh PROGRAM SOURCE_DIR CASE
# Each case checks exit code, standard output, standard error and the files left behind.
set -uo pipefail
program=$1 source=$2 case=$3
shift 3
example=$source/examples/body-controller.mdx40.xml
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() { echo "FAIL [$case]: $*" >&2; failures=$((failures + 1)); }
# run ARGS...: sets $code, $out (stdout) and $err (stderr); stdout and stderr are also kept as files.
run() { "$program" "$@" >stdout.txt 2>stderr.txt; code=$?; out=$(cat stdout.txt); err=$(cat stderr.txt); }
expect_code() { [ "$code" -eq "$1" ] || fail "exit code $code, expected $1; stderr: $err"; }
expect_err() { [ "$err" = "$1" ] || fail "stderr was:
$err
expected:
$1"; }
expect_err_has() { grep -qF -- "$1" stderr.txt || fail "stderr lacks '$1'; it was:
$err"; }
# second_user_or_skip: the cases that need a second user (root's writes
# ignore permissions) run the program as nobody, who must reach it: a
# checkout under a private home (0700) is out of reach, and the case skips.
second_user_or_skip() {
  command -v setpriv >/dev/null || { echo "skipped: no setpriv(1) to act as a second user" >&2; exit 77; }
  chmod 777 "$work"
  setpriv --reuid=65534 --regid=65534 --clear-groups "$program" --version >/dev/null 2>&1 || {
    echo "skipped: the second user (nobody) cannot run $program; is the checkout in a private directory?" >&2
    exit 77
  }
}
# as_second_user ARGS...: run, as nobody.
as_second_user() {
  setpriv --reuid=65534 --regid=65534 --clear-groups "$program" "$@" >stdout.txt 2>stderr.txt; code=$?
  out=$(cat stdout.txt); err=$(cat stderr.txt)
}
expect_no_file() { [ ! -e "$1" ] || fail "$1 exists"; }
# The summary's duration varies; blank it.
summary() { sed -E 's/[0-9]+\.[0-9]{3} s\)/T s)/' stderr.txt | tail -n 1; }

valid_model() {  # valid_model FILE [ECU name]
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<MDX VERSION="3.0">\n  <ADMINISTRATION>\n    <ECU_NAME>%s</ECU_NAME>\n  </ADMINISTRATION>\n</MDX>\n' "${2:-Door module}" >"$1"
}

case $case in
help)
  run --help
  expect_code 0
  [ -z "$err" ] || fail "help wrote to standard error: $err"
  for part in "Usage: mdx40to30 [OPTIONS] [INPUT...]" "  INPUT...  " "--layout LAYOUT  " "-o OUTPUT  " "-j,--jobs N  " \
              "Exit codes:" "  3  an input could not be opened or read, an output could not be written"; do
    grep -qF -- "$part" stdout.txt || fail "help lacks '$part'"
  done
  # Nothing of the parser's own notes.
  for artefact in "INPUT INPUT" "Excludes:" ":{" ":UINT" "FILE ..."; do
    ! grep -qF -- "$artefact" stdout.txt || fail "help shows '$artefact'"
  done
  ;;
version)
  run --version
  expect_code 0
  [[ "$out" =~ ^mdx40to30\ \(RoMDX30Writer\)\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version text: $out"
  ;;
unknown-option)
  valid_model a.xml
  run a.xml --frobnicate
  expect_code 2
  expect_err "mdx40to30: error: unknown option '--frobnicate'
Run 'mdx40to30 --help' for the options."
  expect_no_file a.mdx30.xml
  run a.xml --werorr
  expect_code 2
  expect_err "mdx40to30: error: unknown option '--werorr' (did you mean '--werror'?)
Run 'mdx40to30 --help' for the options."
  run a.xml --jobs 0
  expect_code 2
  expect_err "mdx40to30: error: --jobs must be at least 1
Run 'mdx40to30 --help' for the options."
  expect_no_file a.mdx30.xml
  ;;
no-input)
  run --layout compact
  expect_code 2
  expect_err "mdx40to30: error: no input files
Run 'mdx40to30 --help' for the options."
  ;;
several-inputs-one-output)
  valid_model a.xml; valid_model b.xml
  run a.xml b.xml -o out.xml
  expect_code 2
  expect_err "mdx40to30: error: -o names one output, but 2 inputs were given; use -d OUTDIR for several"
  expect_no_file out.xml
  ;;
missing-input)
  # A file that cannot be opened is exit code 3, as in mdx40.
  run nowhere.mdx40.xml -d out
  expect_code 3
  expect_err_has "nowhere.mdx40.xml: error: cannot open the file: No such file or directory"
  expect_no_file out
  # A file the user may not read says so (root reads any file).
  if [ "$(id -u)" != 0 ]; then
    valid_model secret.xml
    chmod 000 secret.xml
    run secret.xml -d out --quiet
    expect_code 3
    expect_err "secret.xml: error: cannot open the file: Permission denied"
  fi
  ;;
unreadable-input)
  # A directory cannot be read as a file, whoever runs the test (root reads any file).
  mkdir folder.xml
  run folder.xml -d out
  expect_code 3
  expect_err_has "folder.xml: error: cannot read the file: it is not a regular file"
  expect_no_file out/folder.mdx30.xml
  ;;
bad-xml)
  printf '<?xml version="1.0"?>\n<MDX VERSION="3.0">\n  <ADMINISTRATION>\n    <ECU_NAME>Door</ADMINISTRATION>\n</MDX>\n' >bad.xml
  run bad.xml
  expect_code 1
  expect_err "bad.xml:4:21: error: malformed XML: Start-end tags mismatch
mdx40to30: 0 of 1 input written (0 elements, 0 bytes, $(grep -oE '[0-9]+\.[0-9]{3} s' stderr.txt)); 1 with errors"
  expect_no_file bad.mdx30.xml
  ;;
unknown-element)
  printf '<MDX VERSION="3.0">\n  <ADMINISTRATION>\n    <ECU_NAMES/>\n  </ADMINISTRATION>\n</MDX>\n' >odd.xml
  run odd.xml --quiet
  expect_code 1
  expect_err "odd.xml:3:5: error: unknown element 'ECU_NAMES' in 'ADMINISTRATION' (did you mean 'ECU_NAME'?)"
  ;;
unwritable-output)
  valid_model a.xml
  # -o names a file: a directory there, or a name ending in "/", is a usage error before anything is read.
  mkdir taken.xml
  for output in taken.xml new/ taken.xml/; do
    run a.xml -o "$output"
    expect_code 2
    expect_err "mdx40to30: error: -o '$output' names a directory; -o takes a file (-d OUTDIR writes into a directory)"
  done
  [ -d taken.xml ] || fail "the directory in the way was replaced"
  expect_no_file new
  # An output that cannot be made: its report entry names the input too.
  touch plain
  run a.xml -d plain --report report.json --quiet
  expect_code 3
  expect_err "plain/a.mdx30.xml: error: cannot open the output file for writing: Not a directory"
  grep -qF '{"file": "plain/a.mdx30.xml", "input": "a.xml", "kind": "error", "severity": "error", "message": "cannot open the output file for writing: Not a directory"}' report.json ||
    fail "report: $(cat report.json)"
  ;;
directory-with-several-inputs)
  mkdir in
  valid_model in/door.mdx40.xml "Door"
  valid_model seat.xml "Seat"
  printf '<MDX VERSION="3.0"><NOPE/></MDX>\n' >broken.xml
  run in/door.mdx40.xml broken.xml seat.xml -d out/new
  expect_code 1
  grep -q "<ECU_NAME>Door</ECU_NAME>" out/new/door.mdx30.xml || fail "door not written"
  grep -q "<ECU_NAME>Seat</ECU_NAME>" out/new/seat.mdx30.xml || fail "seat not written after a failing input"
  expect_no_file out/new/broken.mdx30.xml
  [ "$(summary)" = "mdx40to30: 2 of 3 inputs written ($(grep '^wrote ' stderr.txt | grep -o '[0-9]* elements, [0-9]* bytes' | awk '{e+=$1; b+=$3} END {print e " elements, " b " bytes"}'), T s); 1 with errors" ] \
    || fail "summary: $(summary)"
  grep -q $'\r' stderr.txt && fail "progress drawn on a non-terminal"
  ;;
same-output-twice)
  mkdir one two
  valid_model one/door.xml; valid_model two/door.mdx40.xml
  run one/door.xml two/door.mdx40.xml -d out
  expect_code 2
  expect_err "mdx40to30: error: 'one/door.xml' and 'two/door.mdx40.xml' would both be written to 'out/door.mdx30.xml'"
  expect_no_file out
  ;;
check-writes-nothing)
  valid_model a.xml
  printf '<MDX VERSION="3.0"><NOPE/></MDX>\n' >b.xml
  run --check a.xml b.xml -d out
  expect_code 1
  expect_no_file out
  expect_no_file a.mdx30.xml
  expect_err_has "a.xml: valid"
  [ "$(summary)" = "mdx40to30: 1 of 2 inputs valid (T s); 1 with errors" ] || fail "summary: $(summary)"
  run --check a.xml --quiet
  expect_code 0
  expect_err ""
  ;;
strict)
  # A note without its mandatory ORIGINATOR and DESCRIPTION.
  printf '<MDX VERSION="3.0">\n  <NOTES>\n    <NOTE>\n      <NUMBER>1</NUMBER>\n    </NOTE>\n  </NOTES>\n</MDX>\n' >loose.xml
  run loose.xml --quiet
  expect_code 0
  grep -q "<ORIGINATOR></ORIGINATOR>" loose.mdx30.xml || fail "the missing member was not written empty"
  rm loose.mdx30.xml
  run loose.xml --strict --quiet
  expect_code 1
  expect_err "loose.xml:3:5: error: missing element 'ORIGINATOR' in 'NOTE'
loose.xml:3:5: error: missing element 'DESCRIPTION' in 'NOTE'"
  expect_no_file loose.mdx30.xml
  ;;
standard-output)
  export TMPDIR=$work/tmp
  mkdir "$TMPDIR"
  run "$example" -o file.xml --layout lines
  expect_code 0
  run "$example" -o - --layout lines
  expect_code 0
  cmp -s stdout.txt file.xml || fail "standard output differs from the file"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "temporary files left: $(ls -A "$TMPDIR")"
  # Appending to a redirected file keeps what was there.
  echo "before" >appended.txt
  "$program" "$example" -o - --quiet >>appended.txt 2>/dev/null || fail "appending run failed"
  [ "$(head -n 1 appended.txt)" = "before" ] || fail "standard output replaced the file instead of appending"
  [ "$(($(wc -c <appended.txt) - 7))" -eq "$(wc -c <"$source/examples/body-controller.mdx30.xml")" ] || fail "appended document has the wrong size"
  # A closed standard output is an output failure.
  "$program" "$example" -o - --quiet >&- 2>err.txt; code=$?
  [ "$code" -eq 3 ] || fail "closed standard output gave $code"
  # A full one too, with the system's reason, for the document and for the report.
  "$program" "$example" -o - --quiet >/dev/full 2>err.txt; code=$?
  [ "$code" -eq 3 ] || fail "full standard output gave $code"
  [ "$(cat err.txt)" = "<stdout>: error: cannot write the document: writing the output file failed: No space left on device" ] ||
    fail "full standard output: $(cat err.txt)"
  "$program" "$example" --check --report - --quiet >/dev/full 2>err.txt; code=$?
  [ "$code" -eq 3 ] || fail "report to a full standard output gave $code"
  [ "$(cat err.txt)" = "<stdout>: error: writing the report to standard output failed: No space left on device" ] ||
    fail "report to a full standard output: $(cat err.txt)"
  ;;
golden)
  for layout in compact lines indented; do
    case $layout in compact|lines) golden=$source/examples/body-controller.$layout.mdx30.xml ;; indented) golden=$source/examples/body-controller.mdx30.xml ;; esac
    run "$example" -o "out-$layout.xml" --layout "$layout"
    expect_code 0
    cmp -s "out-$layout.xml" "$golden" || fail "$layout layout differs from $golden"
    xmllint --noout "out-$layout.xml" 2>xmllint.txt || fail "$layout output does not parse: $(cat xmllint.txt)"
  done
  # The default layout is indented, the default place beside the input.
  cp "$example" body.mdx40.xml
  run body.mdx40.xml
  expect_code 0
  cmp -s body.mdx30.xml "$source/examples/body-controller.mdx30.xml" || fail "the default output is not the indented golden file"
  expect_err_has "wrote body.mdx30.xml ("
  ;;
installed)
  # cli-cases.sh PROGRAM SOURCE_DIR installed BUILD_DIR: the installed program runs from its prefix.
  cmake --install "$1" --prefix "$work/prefix" >/dev/null || fail "install failed"
  "$work/prefix/bin/mdx40to30" "$example" -o installed.xml --quiet || fail "the installed program failed"
  cmp -s installed.xml "$source/examples/body-controller.mdx30.xml" || fail "the installed program wrote something else"
  ;;
progress-on-terminal)
  # script(1) gives the program a terminal; without it, or without a
  # pseudo-terminal to give (no /dev/pts in a container), the case cannot run.
  command -v script >/dev/null || { echo "skipped: no script(1) to give the program a terminal" >&2; exit 77; }
  script -qec true /dev/null >/dev/null 2>&1 || { echo "skipped: no pseudo-terminal here" >&2; exit 77; }
  valid_model a.xml; valid_model b.xml
  script -qec "'$program' a.xml b.xml -d out -j 1" /dev/null >tty.txt 2>&1
  grep -qF $'\r[0/2] a.xml\r' tty.txt || fail "no progress for a.xml: $(cat -A tty.txt)"
  grep -qF $'\r[1/2] b.xml\r' tty.txt || fail "no progress for b.xml: $(cat -A tty.txt)"
  # In parallel the line counts finished inputs and names the first one not finished;
  # it is drawn over itself, so the terminal never shows more than one.
  for i in 1 2 3 4 5 6; do valid_model "p$i.xml"; done
  script -qec "'$program' p1.xml p2.xml p3.xml p4.xml p5.xml p6.xml -d par -j 3" /dev/null >tty.txt 2>&1
  counts=$(grep -oE $'\r\\[[0-9]/6\\] p[1-6]\\.xml' tty.txt | grep -oE '[0-9]/' | tr -d / | tr '\n' ' ')
  [ "$(echo $counts | tr ' ' '\n' | sort -n | tr '\n' ' ')" = "$counts" ] || fail "progress counts go back: $counts"
  [ "${counts%% *}" = 0 ] || fail "progress does not start at 0: $counts"
  [ "$(grep -c '^wrote par/' <(tr '\r' '\n' <tty.txt))" -eq 6 ] || fail "parallel run: $(cat -A tty.txt)"
  # The progress line shows a name as every message does: no byte of it reaches the terminal raw.
  valid_model $'e\e[2J.xml'
  printf 'e\033[2J.xml\na.xml\n' >names.txt
  script -qec "'$program' --files names.txt -d esc -j 1" /dev/null >tty.txt 2>&1
  grep -qF $'\r[0/2] "e\\033[2J.xml"\r' tty.txt || fail "no progress for the name with ESC: $(cat -A tty.txt)"
  ! grep -q $'\e' tty.txt || fail "a raw ESC reached the terminal: $(cat -A tty.txt)"
  ;;
log-levels)
  valid_model a.xml
  run a.xml -d deep/er --log debug --quiet
  expect_code 0
  expect_err "a.xml: debug: Creating directory 'deep/er'"
  run a.xml -d deeper --log warning --quiet
  expect_err ""
  ;;
findings)
  # The bundled example loses nothing; the lossy one shows each kind of finding once.
  run "$example" -d out --quiet
  expect_code 0
  expect_err ""
  lossy=$source/examples/lossy.mdx40.xml
  run "$lossy" -d out --report report.json
  expect_code 0
  expect_err_has "lossy.mdx40.xml:77:9: warning: MDX › ECU_DATA › SECURITY_DATA › FIXED_BYTES[ID=fb_key]: 2 FIXED_BYTE values are not written: ENCRYPTED_BYTES takes the place of the byte list [fixed-byte-list-dropped]"
  # Every finding has its place; in the report too.
  [ "$(grep -c 'lossy.mdx40.xml:[0-9]*:[0-9]*: warning: ' stderr.txt)" -eq 12 ] || fail "findings without a place: $err"
  [ "$(grep -c '"line": [0-9]*, "column": [0-9]*, "kind"' report.json)" -eq 12 ] || fail "report.json: $(cat report.json)"
  [[ "$(summary)" == *"; 12 findings (1 attribute-dropped, 1 comment-dropped, "*", 1 version-mismatch)" ]] || fail "summary: $(summary)"
  # In the order of the input, line then column, on the terminal and in the report.
  grep -o 'lossy.mdx40.xml:[0-9]*:[0-9]*' stderr.txt | cut -d: -f2,3 | tr ':' ' ' >places.txt
  sort -s -n -k1,1 -k2,2 places.txt | cmp -s - places.txt || fail "findings out of order: $(cat places.txt)"
  grep -o '"line": [0-9]*, "column": [0-9]*' report.json | tr -dc '0-9 \n' | awk '{print $1, $2}' | cmp -s - places.txt ||
    fail "the report's order differs from the terminal's: $(cat report.json)"
  # A filled-in member's finding has the full path like every other kind.
  expect_err_has "lossy.mdx40.xml:60:7: warning: MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_speed]: the mandatory DID_TYPE is missing; 'IDENTIFICATION' is written in its place [mandatory-member-missing]"
  [ -f out/lossy.mdx30.xml ] || fail "findings stopped the output"
  kinds=$(grep -o '"kind": "[a-z-]*"' report.json | sort | uniq -c | awk '{print $1}' | sort -u | tr '\n' ' ')
  [ "$kinds" = "1 " ] || fail "each kind once expected; counts: $kinds"
  [ "$(grep -c '"file": ' report.json)" -eq 12 ] || fail "report.json: $(cat report.json)"
  # --set-version: the text written as VERSION, and the one the finding judges.
  run "$lossy" -d set --set-version 3.0 --quiet
  expect_code 0
  ! grep -q "version-mismatch" stderr.txt || fail "--set-version 3.0 still mismatches: $err"
  [ "$(grep -c ': warning: ' stderr.txt)" -eq 11 ] || fail "--set-version 3.0: $err"
  grep -qF "<MDX VERSION='3.0' " set/lossy.mdx30.xml || fail "VERSION not set: $(grep '<MDX ' set/lossy.mdx30.xml)"
  run "$lossy" -o set/draft.xml --set-version "4.1 draft" --quiet
  grep -qF "<MDX VERSION='4.1 draft' " set/draft.xml || fail "VERSION not set: $(grep '<MDX ' set/draft.xml)"
  expect_err_has 'lossy.mdx40.xml:3:1: warning: MDX: VERSION "4.1 draft" is written unchanged, but an MDX 3.0 document'"'"'s version starts with "3." [version-mismatch]'
  # A comment or processing instruction the model has no place for is a finding like any other dropped one.
  printf '<!-- file -->\n<!-- second -->\n<MDX VERSION="3.0">\n  <!-- inside MDX -->\n  <ADMINISTRATION>\n' >drop.xml
  printf '    <ECU_NAME>x</ECU_NAME>\n  </ADMINISTRATION>\n</MDX>\n<!-- after the root -->\n<?tool run?>\n' >>drop.xml
  run drop.xml -o drop.mdx30.xml --quiet
  expect_code 0
  expect_err 'drop.xml:2:1: warning: MDX: comment "second" outside the root element is not written: the model has no place for it [comment-dropped]
drop.xml:4:3: warning: MDX: comment "inside MDX" is not written: the model has no place for it [comment-dropped]
drop.xml:9:1: warning: MDX: comment "after the root" outside the root element is not written: the model has no place for it [comment-dropped]
drop.xml:10:1: warning: MDX: processing instruction "tool" outside the root element is not written: the model has no place for it [processing-instructions-dropped]'
  # --no-warn: a kind neither shown, counted nor reported; "all" every kind.
  run "$lossy" -d out --no-warn comment-dropped --no-warn version-mismatch --report quiet.json
  expect_code 0
  [ "$(grep -c ': warning: ' stderr.txt)" -eq 10 ] || fail "--no-warn: $err"
  ! grep -q 'comment-dropped\|version-mismatch' stderr.txt quiet.json || fail "--no-warn left some: $err"
  [[ "$(summary)" == *"; 10 findings (1 attribute-dropped, 1 dangling-reference, "* ]] || fail "--no-warn summary: $(summary)"
  run "$lossy" -d out --no-warn all --werror
  expect_code 0
  [ "$(summary)" = "mdx40to30: 1 of 1 input written (49 elements, 2789 bytes, T s)" ] || fail "--no-warn all: $err"
  # --max-warnings per input: a note line, and the summary counts those not shown.
  run "$lossy" --check --max-warnings 3
  expect_err_has "lossy.mdx40.xml: note: 9 more findings not shown (--max-warnings 3)"
  [ "$(summary)" = "mdx40to30: 1 of 1 input valid (T s); 12 findings (1 dangling-reference, 1 subfunction-name-or-number-dropped, 1 version-mismatch, 9 not shown)" ] ||
    fail "--max-warnings summary: $(summary)"
  run "$lossy" -d out --werror
  expect_code 1
  [[ "$(summary)" == *" written ("*"); 12 errors (warnings treated as errors: 1 attribute-dropped, "*")" ]] || fail "--werror summary: $(summary)"
  run "$lossy" --check --werror
  expect_code 1
  ! grep -q ": valid$" stderr.txt || fail "--werror --check says valid: $err"
  [[ "$(summary)" == "mdx40to30: 0 of 1 input valid (T s); 1 with errors; 12 errors (warnings treated as errors: 1 attribute-dropped, "*")" ]] ||
    fail "--werror --check summary: $(summary)"
  run "$example" -d out --werror --report clean.json --quiet
  expect_code 0
  [ "$(cat clean.json)" = "[]" ] || fail "clean report: $(cat clean.json)"
  ;;
standard-input)
  # A document from standard input, named <stdin> in messages.
  run - -o stdin.xml <"$example"
  expect_code 0
  cmp -s stdin.xml "$source/examples/body-controller.mdx30.xml" || fail "the document from standard input differs"
  expect_err_has "wrote stdin.xml ("
  "$program" - -o - --quiet <"$example" >piped.xml 2>stderr.txt || fail "a filter run failed: $(cat stderr.txt)"
  cmp -s piped.xml "$source/examples/body-controller.mdx30.xml" || fail "standard input to standard output differs"
  printf '<MDX VERSION="3.0"><NOPE/></MDX>\n' | "$program" - -o bad.xml >stdout.txt 2>stderr.txt; code=$?
  expect_code 1
  expect_err_has "<stdin>:1:20: error: unknown element 'NOPE' in 'MDX'"
  run - -d out </dev/null
  expect_code 2
  expect_err "mdx40to30: error: standard input ('-') needs -o OUTPUT"
  ;;
input-lists)
  valid_model a.xml A; valid_model b.xml B; valid_model c.xml C
  printf 'a.xml\r\nb.xml\n\n' >list.txt
  run --files list.txt c.xml -d out --quiet
  expect_code 0
  for n in a b c; do [ -f "out/$n.mdx30.xml" ] || fail "$n not converted from the list"; done
  rm -r out
  run @list.txt -d out -j 1
  expect_code 0
  [ "$(grep -c '^wrote ' stderr.txt)" -eq 2 ] || fail "@list.txt: $err"
  # The list from standard input.
  rm -r out
  printf 'c.xml\na.xml\n' | "$program" --files - -d out -j 1 >stdout.txt 2>stderr.txt; code=$?
  expect_code 0
  [ "$(grep '^wrote ' stderr.txt | tr '\n' ' ')" = "wrote out/c.mdx30.xml (3 elements, 301 bytes) wrote out/a.mdx30.xml (3 elements, 301 bytes) " ] \
    || fail "list from standard input: $(cat stderr.txt)"
  printf 'a.xml\n-\n' | "$program" --files - -d out >stdout.txt 2>stderr.txt; code=$?
  expect_code 2
  expect_err_has "standard input ('-') cannot give both the list of inputs and a document"
  # A listed file that is not there is named with the list's name and line.
  printf 'a.xml\n\nnowhere.xml\n' >gaps.txt
  run @gaps.txt -d out --quiet
  expect_code 3
  expect_err "nowhere.xml: error: cannot open the file: No such file or directory
gaps.txt:3: note: 'nowhere.xml' is listed here"
  printf 'nowhere.xml\n' | "$program" --files - -d out --quiet >stdout.txt 2>stderr.txt; code=$?
  expect_code 3
  expect_err_has "<stdin>:1: note: 'nowhere.xml' is listed here"
  run --files nowhere.txt
  expect_code 2
  expect_err "mdx40to30: error: cannot read the list of inputs 'nowhere.txt': No such file or directory"
  ;;
console-style)
  # Colour for the severity as compilers show it: --color=always, never, auto (a terminal, not under NO_COLOR).
  printf '<MDX VERSION="4.0">\n  <NOTES>\n    <NOTE>\n      <NUMBER>1</NUMBER>\n    </NOTE>\n  </NOTES>\n</MDX>\n' >loose.xml
  first=$'loose.xml:1:1: \e[1;35mwarning:\e[0m MDX: VERSION "4.0" is written unchanged, but an MDX 3.0 document\'s version starts with "3." [version-mismatch]'
  run loose.xml --check --quiet --color=always
  [ "$(head -n 1 stderr.txt)" = "$first" ] || fail "--color=always: $(cat -v stderr.txt)"
  run loose.xml --check --quiet --color never
  ! grep -q $'\e' stderr.txt || fail "--color never: $(cat -v stderr.txt)"
  run loose.xml --check --quiet
  ! grep -q $'\e' stderr.txt || fail "colour into a file: $(cat -v stderr.txt)"
  run --bogus --color=always
  expect_code 2
  [ "$(head -n 1 stderr.txt)" = $'mdx40to30: \e[1;31merror:\e[0m unknown option \'--bogus\'' ] || fail "usage error: $(cat -v stderr.txt)"
  run loose.xml --color=sometimes
  expect_code 2
  expect_err "mdx40to30: error: --color takes auto, always or never, not 'sometimes'
Run 'mdx40to30 --help' for the options."
  if command -v script >/dev/null; then
    script -qec "'$program' loose.xml --check --quiet" /dev/null >tty.txt 2>&1
    grep -qF $'\e[1;35mwarning:\e[0m' tty.txt || fail "no colour on a terminal: $(cat -v tty.txt)"
    script -qec "NO_COLOR=1 '$program' loose.xml --check --quiet" /dev/null >tty.txt 2>&1
    ! grep -q $'\e' tty.txt || fail "colour under NO_COLOR: $(cat -v tty.txt)"
  fi
  # Under a locale that is not UTF-8 the separators are ASCII; the report stays UTF-8.
  LANG=C LC_ALL= LC_CTYPE= "$program" loose.xml --check --quiet --report r.json >stdout.txt 2>stderr.txt
  [ "$(sed -n 2p stderr.txt)" = "loose.xml:3:5: warning: MDX > NOTES > NOTE[1]: the mandatory ORIGINATOR is missing; it is written empty [mandatory-member-missing]" ] ||
    fail "LANG=C: $(cat stderr.txt)"
  grep -qF 'MDX › NOTES › NOTE[1]' r.json || fail "LANG=C report: $(cat r.json)"
  LANG=C.UTF-8 LC_ALL= LC_CTYPE= "$program" loose.xml --check --quiet >stdout.txt 2>stderr.txt
  grep -qF 'MDX › NOTES › NOTE[1]' stderr.txt || fail "C.UTF-8: $(cat stderr.txt)"
  ;;
jobs-same-bytes)
  # Every output and every message of -j 8 as of -j 1, whatever finishes first.
  mkdir in
  cp "$example" in/big.mdx40.xml
  for i in $(seq 1 24); do valid_model "in/small$i.xml" "ECU $i"; done
  printf '<MDX VERSION="3.0"><NOPE/></MDX>\n' >in/broken.xml
  cp "$source/examples/lossy.mdx40.xml" in/lossy.mdx40.xml
  inputs=(in/big.mdx40.xml in/small*.xml in/broken.xml in/lossy.mdx40.xml)
  for j in 1 8; do
    "$program" "${inputs[@]}" -d "out$j" -j $j --report "report$j.json" --layout lines >/dev/null 2>"err$j.txt"
    echo $? >"code$j.txt"
    sed -E "s/out$j/OUT/; s/[0-9]+\.[0-9]{3} s\)/T s)/" "err$j.txt" >"norm$j.txt"
  done
  cmp -s code1.txt code8.txt || fail "exit codes differ: $(cat code1.txt) $(cat code8.txt)"
  [ "$(cat code1.txt)" -eq 1 ] || fail "exit code $(cat code1.txt)"
  diff -r out1 out8 >/dev/null || fail "outputs differ between -j 1 and -j 8"
  cmp -s report1.json report8.json || fail "reports differ"
  diff norm1.txt norm8.txt >/dev/null || fail "messages differ: $(diff norm1.txt norm8.txt)"
  [ "$(ls out8 | wc -l)" -eq 26 ] || fail "outputs: $(ls out8)"
  ;;
report-clashes)
  valid_model a.xml
  cp a.xml keep.xml
  run a.xml --check --report a.xml
  expect_code 2
  expect_err "mdx40to30: error: the report 'a.xml' would overwrite the input 'a.xml'"
  cmp -s a.xml keep.xml || fail "the input was touched"
  run a.xml -o o.xml --report o.xml
  expect_code 2
  expect_err "mdx40to30: error: the report 'o.xml' would overwrite the output of 'a.xml'"
  expect_no_file o.xml
  run a.xml -o - --report -
  expect_code 2
  expect_err "mdx40to30: error: --report - and -o - cannot both write to standard output"
  [ -z "$out" ] || fail "something reached standard output: $out"
  run a.xml -d out --report - --quiet
  expect_code 0
  [ "$out" = "[]" ] || fail "report on standard output: $out"
  ;;
report-file-name-not-utf8)
  # A file name is bytes; the report stays valid UTF-8 JSON and marks the byte.
  name=$'lossy\xe9.mdx40.xml'
  cp "$source/examples/lossy.mdx40.xml" "$name"
  run "$name" -d out --report report.json --quiet
  expect_code 0
  iconv -f UTF-8 -t UTF-8 report.json >/dev/null 2>&1 || fail "report.json is not valid UTF-8"
  findings=$(grep -c '"kind": ' report.json)
  [ "$findings" -gt 0 ] && [ "$(grep -cF '"file": "lossy\ufffd.mdx40.xml"' report.json)" -eq "$findings" ] ||
    fail "report.json: $(cat report.json)"
  ;;
error-limit)
  # Ten errors, three kept: one line says how many more there were, in the report too.
  { printf '<MDX VERSION="3.0">\n'; for i in $(seq 1 10); do printf '  <NOPE%d/>\n' "$i"; done; printf '</MDX>\n'; } >many.xml
  run many.xml --max-errors 3 -d out --report report.json --quiet
  expect_code 1
  expect_err "many.xml:2:3: error: unknown element 'NOPE1' in 'MDX' (did you mean 'NOTES'?)
many.xml:3:3: error: unknown element 'NOPE2' in 'MDX' (did you mean 'NOTES'?)
many.xml:4:3: error: unknown element 'NOPE3' in 'MDX' (did you mean 'NOTES'?)
many.xml: note: 7 more errors not shown (--max-errors 3)"
  [ "$(grep -c '"kind": "error"' report.json)" -eq 3 ] || fail "report.json: $(cat report.json)"
  grep -qF '{"file": "many.xml", "kind": "note", "severity": "note", "message": "7 more errors not shown (--max-errors 3)"}' report.json \
    || fail "report.json: $(cat report.json)"
  # Within the limit nothing more is said.
  run many.xml --max-errors 10 --check --quiet
  [ "$(grep -c ': error: ' stderr.txt)" -eq 10 ] && ! grep -q 'note:' stderr.txt || fail "limit 10: $err"
  ;;
warning-limit)
  # Five references to nothing, two kept: the note counts the rest, the
  # summary and --werror count them all, the report has the note too.
  printf '<MDX VERSION="3.0">\n  <PROTOCOL>\n    <APPLICATION_LAYER>\n' >refs.xml
  printf '      <NEGATIVE_RESPONSE_CODES_SUPPORTED/><SESSIONS_SUPPORTED/><SECURITY_LEVELS_SUPPORTED/>\n' >>refs.xml
  printf '      <SERVICES_SUPPORTED>\n' >>refs.xml
  printf '        <SERVICE ID="svc" SESSION_REFS="s1 s2 s3 s4 s5"><NAME>n</NAME><NUMBER>0x22</NUMBER></SERVICE>\n' >>refs.xml
  printf '      </SERVICES_SUPPORTED>\n    </APPLICATION_LAYER>\n  </PROTOCOL>\n</MDX>\n' >>refs.xml
  run refs.xml --max-warnings 2 --check --werror --report report.json
  expect_code 1
  path='MDX › PROTOCOL › APPLICATION_LAYER › SERVICES_SUPPORTED › SERVICE[ID=svc]'
  [ "$(sed -E 's/[0-9]+\.[0-9]{3} s\)/T s)/' stderr.txt)" = "refs.xml:6:9: error: $path: SESSION_REFS names \"s1\", which is no ID of the document [dangling-reference]
refs.xml:6:9: error: $path: SESSION_REFS names \"s2\", which is no ID of the document [dangling-reference]
refs.xml: note: 3 more findings not shown (--max-warnings 2)
mdx40to30: 0 of 1 input valid (T s); 1 with errors; 5 errors (warnings treated as errors)" ] || fail "stderr: $err"
  [ "$(grep -c '"severity": "error"' report.json)" -eq 2 ] || fail "report.json severities: $(cat report.json)"
  [ "$(grep -c '"kind": "dangling-reference"' report.json)" -eq 2 ] || fail "report.json: $(cat report.json)"
  grep -qF '{"file": "refs.xml", "kind": "note", "severity": "note", "message": "3 more findings not shown (--max-warnings 2)"}' report.json \
    || fail "report.json: $(cat report.json)"
  # The default keeps a thousand: nothing more is said.
  run refs.xml --check --quiet
  expect_code 0
  [ "$(grep -c ': warning: ' stderr.txt)" -eq 5 ] && ! grep -q 'note:' stderr.txt || fail "default limit: $err"
  ;;
output-file-rules)
  # A link stays a link and its target gets the document; every hard link sees it.
  valid_model a.xml
  echo old >target.xml; ln -s target.xml link.xml
  run a.xml -o link.xml --quiet
  expect_code 0
  [ -L link.xml ] || fail "the link was replaced"
  grep -q "<MDX VERSION" target.xml || fail "the link's target has not the document"
  echo old >first.xml; ln first.xml second.xml
  run a.xml -o first.xml --quiet
  expect_code 0
  cmp -s first.xml second.xml || fail "the other hard link keeps the old document"
  [ "$(stat -c %h first.xml)" -eq 2 ] || fail "link count $(stat -c %h first.xml)"
  # Devices and streams are written in place, whatever the name: nothing is read back.
  run a.xml -o /dev/null --quiet
  expect_code 0
  timeout 20 "$program" a.xml -o /dev/zero --quiet || fail "writing /dev/zero failed or hung"
  [ "$(timeout 20 "$program" a.xml -o /dev/stdout --quiet | head -c 5)" = "<?xml" ] || fail "-o /dev/stdout | cat"
  [ "$(timeout 20 "$program" a.xml -o /proc/self/fd/1 --quiet | head -c 5)" = "<?xml" ] || fail "-o /proc/self/fd/1"
  timeout 20 "$program" a.xml -o /dev/stdout >redirected.txt 2>stderr.txt; code=$?
  expect_code 0
  [ -L /dev/stdout ] || [ -c /dev/stdout ] || fail "/dev/stdout was replaced"
  grep -q "<MDX VERSION" redirected.txt || fail "the redirected standard output is empty"
  expect_err_has "wrote /dev/stdout ("
  mkfifo pipe.xml
  cat pipe.xml >from-fifo.txt & reader=$!
  timeout 20 "$program" a.xml -o pipe.xml --quiet || fail "writing the FIFO failed"
  wait $reader
  [ -p pipe.xml ] || fail "the FIFO was replaced"
  cmp -s from-fifo.txt redirected.txt || fail "the FIFO's reader got something else"
  # A 0600 document stays 0600.
  echo old >private.xml; chmod 600 private.xml
  run a.xml -o private.xml --quiet
  [ "$(stat -c %a private.xml)" = 600 ] || fail "mode $(stat -c %a private.xml)"
  [ -z "$(ls -A | grep '\.tmp$')" ] || fail "temporary files left: $(ls -A)"
  ;;
output-messages)
  # The system's reason, word for word.
  valid_model a.xml
  mkdir in-the-way.xml in-the-way
  mkdir in-the-way/a.mdx30.xml
  run a.xml -d in-the-way
  expect_code 3
  expect_err_has "in-the-way/a.mdx30.xml: error: cannot open the output file for writing: Is a directory"
  long=$(printf 'n%.0s' $(seq 1 300)).xml
  run a.xml -o "$long"
  expect_code 3
  expect_err_has "error: cannot open the output file for writing: File name too long"
  if [ -w /dev/full ]; then
    run a.xml -o /dev/full
    expect_code 3
    expect_err_has "/dev/full: error: writing the output file failed: No space left on device"
  fi
  run a.xml --report in-the-way.xml --check
  expect_err_has "in-the-way.xml: error: cannot write the report file: Is a directory"
  ;;
output-locked-directory)
  # Root may write anywhere: the refusal is seen as a second user.
  valid_model a.xml
  mkdir locked; chmod 555 locked
  if [ "$(id -u)" -eq 0 ]; then
    second_user_or_skip
    as_second_user a.xml -o locked/a.xml
  else
    run a.xml -o locked/a.xml
  fi
  expect_code 3
  expect_err_has "locked/a.xml: error: cannot open the output file for writing: Permission denied"
  ;;
output-attributes)
  # What a replaced output carried stays; an attribute it cannot keep is a
  # warning naming the output, from a worker as from the parent, and the
  # document is written all the same (--werror leaves it a warning).
  attr() { python3 -c 'import os, sys
if sys.argv[1] == "set": os.setxattr(sys.argv[2], sys.argv[3], sys.argv[4].encode())
else: print(os.getxattr(sys.argv[2], sys.argv[3]).decode())' "$@"; }
  valid_model a.xml "Secret"; valid_model b.xml "Kept"
  mkdir out; echo old >out/a.mdx30.xml; echo old >out/b.mdx30.xml
  attr set out/b.mdx30.xml user.origin mine 2>/dev/null || { echo "the file system takes no user.* attributes" >&2; exit 77; }
  # Reading a user.* attribute needs read permission: a write-only output cannot give its own.
  attr set out/a.mdx30.xml user.secret hidden
  chmod 200 out/a.mdx30.xml
  args=(a.xml b.xml -d out -j 2 --werror --report report.json --quiet)
  if [ "$(id -u)" -eq 0 ]; then
    second_user_or_skip
    chmod 777 out; chown 65534:65534 out/*.mdx30.xml
    as_second_user "${args[@]}"
  else
    run "${args[@]}"
  fi
  expect_code 0
  warning="the extended attribute 'user.secret' could not be kept: Permission denied"
  expect_err "out/a.mdx30.xml: warning: $warning"
  [ "$(attr get out/b.mdx30.xml user.origin)" = mine ] || fail "user.origin was not kept"
  [ "$(stat -c %a out/a.mdx30.xml)" = 200 ] || fail "mode $(stat -c %a out/a.mdx30.xml)"
  chmod 600 out/a.mdx30.xml
  grep -q "Secret" out/a.mdx30.xml || fail "the document with the warning was not written"
  grep -q "Kept" out/b.mdx30.xml || fail "the other document was not written"
  [ "$(cat report.json)" = "[
  {\"file\": \"out/a.mdx30.xml\", \"kind\": \"warning\", \"severity\": \"warning\", \"message\": \"$warning\"}
]" ] || fail "report: $(cat report.json)"
  [ -z "$(ls -A out | grep '\.tmp$')" ] || fail "temporary files left: $(ls -A out)"
  ;;
report-file)
  # The report has no fixed temporary name: an unrelated .tmp file and a link
  # planted where the old one was are left alone.
  valid_model a.xml
  echo mine >r.json.tmp
  echo precious >precious.txt; ln -s precious.txt planted.json.tmp
  run a.xml --check --report r.json --quiet
  expect_code 0
  [ "$(cat r.json.tmp)" = mine ] || fail "an unrelated r.json.tmp was changed"
  run a.xml --check --report planted.json --quiet
  expect_code 0
  [ "$(cat precious.txt)" = precious ] || fail "the planted link's target was overwritten"
  [ "$(cat planted.json)" = "[]" ] || fail "report: $(cat planted.json)"
  # A link as the report is followed and stays.
  ln -s real.json linked.json
  run a.xml --check --report linked.json --quiet
  [ -L linked.json ] && [ -f real.json ] || fail "the report's link was not followed"
  # Two runs with the same report never fail, and the report is whole.
  for n in $(seq 1 20); do
    "$program" a.xml --check --report shared.json --quiet 2>e1.txt & p1=$!
    "$program" a.xml --check --report shared.json --quiet 2>e2.txt & p2=$!
    wait $p1 || fail "first run failed: $(cat e1.txt)"
    wait $p2 || fail "second run failed: $(cat e2.txt)"
  done
  [ "$(cat shared.json)" = "[]" ] || fail "shared report: $(cat shared.json)"
  [ -z "$(ls -A | grep '\.tmp$' | grep -v '^r\.json\.tmp$\|^planted\.json\.tmp$')" ] || fail "temporary files left: $(ls -A)"
  ;;
signals)
  # A large document; the run is stopped while its temporary file is written.
  {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<MDX VERSION="3.0">\n  <ADMINISTRATION>\n'
    line=$(printf '    <ECU_NAME>%0200d</ECU_NAME>' 0)
    for i in $(seq 1 2000); do printf '%s\n' "$line"; done >chunk.txt
    for i in $(seq 1 100); do cat chunk.txt; done
    printf '  </ADMINISTRATION>\n</MDX>\n'
  } >big.xml
  rm chunk.txt
  mkdir out
  # Job control on: a background job of a script would otherwise ignore SIGINT.
  set -m
  for signal in INT TERM HUP KILL; do
    hit=0
    for attempt in 1 2 3; do
      echo previous >out/big.xml
      "$program" big.xml -o out/big.xml --quiet 2>/dev/null & pid=$!
      # Pure shell, no process per look: the window is the write and its fsync.
      found=
      while kill -0 $pid 2>/dev/null; do
        for f in out/.big.xml.*.tmp; do [ -e "$f" ] && found=$f && break 2; done
      done
      [ -n "$found" ] && kill -s $signal $pid 2>/dev/null
      wait $pid; status=$?
      if [ "$status" -ne 0 ]; then hit=1; break; fi
    done
    [ $hit -eq 1 ] || { fail "SIG$signal: the write ended before the signal three times"; continue; }
    case $signal in INT) expected=130 ;; TERM) expected=143 ;; HUP) expected=129 ;; KILL) expected=137 ;; esac
    [ "$status" -eq "$expected" ] || fail "SIG$signal: exit status $status"
    [ "$(cat out/big.xml)" = previous ] || fail "SIG$signal: the previous output was changed"
    if [ "$signal" != KILL ]; then
      [ "$(ls -A out)" = big.xml ] || fail "SIG$signal: left behind: $(ls -A out)"
    fi
    rm -f out/.big.xml.*.tmp
  done
  # stop WHERE SIGNAL PATTERN ARGS...: runs the converter in the background and
  # sends SIGNAL to it (WHERE=process) or to its whole process group (WHERE=group,
  # as Ctrl-C does) the moment a file matching PATTERN appears; sets $status,
  # and $hit to 1 when the signal was sent.
  stop() {
    local where=$1 signal=$2 pattern=$3 pid f
    shift 3
    "$program" "$@" --quiet 2>/dev/null & pid=$!
    hit=0
    while kill -0 $pid 2>/dev/null; do
      for f in $pattern; do [ -e "$f" ] && hit=1 && break 2; done
    done
    if [ $hit -eq 1 ]; then
      if [ "$where" = group ]; then kill -s $signal -- -$pid 2>/dev/null; else kill -s $signal $pid 2>/dev/null; fi
    fi
    wait $pid; status=$?
    # The run has gone only when its workers have, reaped: none is left to
    # remove (or leave) a file later.
    ! kill -0 -- -$pid 2>/dev/null || fail "SIG$signal to the $where ($*): processes of the run outlive it"
  }
  code_of() { case $1 in INT) echo 130 ;; TERM) echo 143 ;; HUP) echo 129 ;; esac; }
  temporaries() { find "$@" -name '*.tmp' 2>/dev/null | tr '\n' ' '; }
  # Several inputs written at once: the signal to the parent alone or to the
  # whole group, with workers and without. Each output is then the previous
  # one or the whole new document, and no temporary file is left anywhere.
  {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<MDX VERSION="3.0">\n  <ADMINISTRATION>\n'
    line=$(printf '    <ECU_NAME>%0200d</ECU_NAME>' 0)
    for i in $(seq 1 2000); do printf '%s\n' "$line"; done >chunk.txt
    for i in $(seq 1 10); do cat chunk.txt; done
    printf '  </ADMINISTRATION>\n</MDX>\n'
  } >m1.xml
  rm chunk.txt
  for i in 2 3 4; do ln m1.xml m$i.xml; done
  "$program" m1.xml -o whole.xml --quiet 2>/dev/null || fail "the reference run failed"
  for jobs in 4 1; do
    for where in process group; do
      for signal in INT TERM HUP; do
        # On a loaded machine the run may end before it is seen: three tries.
        for attempt in 1 2 3; do
          rm -rf many
          mkdir many
          for i in 1 2 3 4; do echo previous >many/m$i.mdx30.xml; done
          stop $where $signal 'many/.m*.tmp' m1.xml m2.xml m3.xml m4.xml -d many -j $jobs
          [ "$status" -eq 0 ] || break
        done
        what="SIG$signal to the $where, -j $jobs"
        [ "$status" -ne 0 ] || { fail "$what: the run ended before the signal three times"; continue; }
        [ "$status" -eq "$(code_of $signal)" ] || fail "$what: exit status $status"
        left=$(temporaries many)
        [ -z "$left" ] || fail "$what: left behind: $left"
        for i in 1 2 3 4; do
          [ "$(cat many/m$i.mdx30.xml)" = previous ] || cmp -s many/m$i.mdx30.xml whole.xml ||
            fail "$what: m$i.mdx30.xml is neither the previous output nor the whole new one"
        done
      done
    done
  done
  # An output directory still to be made: the library writes a temporary file
  # of its own there. Whatever the signal, none is left, and a document that
  # is there is whole.
  for signal in INT TERM HUP; do
    for attempt in 1 2 3; do
      rm -rf new
      stop process $signal 'new/dir/.*.tmp' m1.xml -o new/dir/m1.xml
      [ "$status" -eq 0 ] || break
    done
    [ "$status" -ne 0 ] || { fail "SIG$signal, new directory: the run ended before the signal three times"; continue; }
    [ "$status" -eq "$(code_of $signal)" ] || fail "SIG$signal, new directory: exit status $status"
    left=$(temporaries new)
    [ -z "$left" ] || fail "SIG$signal, new directory: left behind: $left"
    [ ! -e new/dir/m1.xml ] || cmp -s new/dir/m1.xml whole.xml || fail "SIG$signal, new directory: a partial document"
  done
  # The instant a temporary file appears, over and over (at most 30 runs or
  # 3 seconds): whatever the signal meets, it leaves nothing behind.
  valid_model small.xml
  ln small.xml small2.xml
  mkdir burst
  tries=0 hits=0 start=$SECONDS
  while [ $tries -lt 30 ] && [ $((SECONDS - start)) -lt 3 ]; do
    signal=$(echo INT TERM HUP | cut -d' ' -f$((tries % 3 + 1)))
    where=process
    [ $((tries / 3 % 2)) -eq 1 ] && where=group
    stop $where $signal 'burst/.*.tmp' small.xml small2.xml -d burst -j $((tries % 2 + 1))
    tries=$((tries + 1))
    [ $hit -eq 1 ] && [ "$status" -ne 0 ] && hits=$((hits + 1))
    left=$(temporaries burst)
    [ -z "$left" ] || { fail "try $tries (SIG$signal to the $where): left behind: $left"; break; }
  done
  [ $hits -gt 0 ] || fail "no signal met a write in $tries tries"
  set +m
  # A reader that goes away: SIGPIPE ends the run, no copy of the document anywhere.
  export TMPDIR=$work/tmp
  mkdir "$TMPDIR"
  head=$("$program" big.xml -o - --quiet 2>/dev/null | head -c 10)
  status=${PIPESTATUS[0]}
  [ "$head" = "<?xml vers" ] || fail "head got '$head'"
  [ "$status" -eq 141 ] || fail "SIGPIPE: exit status $status"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "SIGPIPE left: $(ls -A "$TMPDIR")"
  ;;
names-not-utf8)
  # Names are bytes, kept byte for byte: two Latin-1 names give two outputs,
  # and no output lands on a file whose name differs only in such bytes.
  valid_model $'a\xe9.xml' "E acute"; valid_model $'a\xe8.xml' "E grave"
  run $'a\xe9.xml' $'a\xe8.xml' -d out --quiet
  expect_code 0
  grep -q "E acute" $'out/a\xe9.mdx30.xml' || fail "the first output is missing or wrong"
  grep -q "E grave" $'out/a\xe8.mdx30.xml' || fail "the second output is missing or wrong"
  [ "$(ls out | wc -l)" -eq 2 ] || fail "outputs: $(ls out | od -c)"
  valid_model $'c\xe9.xml'
  echo keep >$'c\xef\xbf\xbd.mdx30.xml'
  run $'c\xe9.xml' --quiet
  expect_code 0
  [ "$(cat $'c\xef\xbf\xbd.mdx30.xml')" = keep ] || fail "a file whose name differs only in the undecodable byte was overwritten"
  [ -f $'c\xe9.mdx30.xml' ] || fail "the output's name lost its byte"
  ;;
names-shown)
  # A name that is not printable UTF-8 reaches the terminal quoted, with C
  # escapes; the report has JSON's. Each row: the name, its escaped form
  # within quotes (the name itself when it is plain), its form in JSON.
  names=(
    $'new\nline'      'new\nline'          'new\nline'
    $'tab\there'      'tab\there'          'tab\there'
    $'esc\e[2J'       'esc\033[2J'         'esc\u001b[2J'
    $'del\x7f'        'del\177'            'del\u007f'
    $'c1\xc2\x9b2J'   'c1\302\2332J'       'c1\u009b2J'
    $'lone\xff'       'lone\377'           'lone\ufffd'
    $'\xc3\x84'       $'\xc3\x84'          $'\xc3\x84'
    'with space'      'with space'         'with space'
  )
  # shown TEXT: how the converter shows TEXT, made of the row's name and plain ASCII around it.
  shown() { if [ "$escaped" = "$name" ]; then printf '%s' "$1"; else printf '"%s"' "${1//"$name"/$escaped}"; fi; }
  quoted() { if [ "$escaped" = "$name" ]; then printf "'%s'" "$1"; else shown "$1"; fi; }
  # No raw control byte, C1 control or byte outside UTF-8 but the line ends.
  clean() {
    ! tr -d '\n' <"$1" | LC_ALL=C grep -aqP '[\x00-\x1f\x7f]|\xc2[\x80-\x9f]' && iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1
  }
  all=()
  for ((r = 0; r < ${#names[@]}; r += 3)); do
    name=${names[r]} escaped=${names[r + 1]} json=${names[r + 2]}
    row=$(printf '%q' "$name")
    mkdir sub
    valid_model "$name.xml"
    run "$name.xml" -d out --report report.json
    expect_code 0
    [[ "$(head -n 1 stderr.txt)" == "wrote $(shown "out/$name.mdx30.xml") (3 elements, "*" bytes)" ]] || fail "$row: $err"
    clean stderr.txt || fail "$row: raw bytes on standard error: $(cat -A stderr.txt)"
    [ -f "out/$name.mdx30.xml" ] || fail "$row: the output lost its name: $(ls out | od -c)"
    run "$name.xml" --check
    [ "$(head -n 1 stderr.txt)" = "$(shown "$name.xml"): valid" ] || fail "$row: $err"
    # Diagnostics, and the same file in the report.
    printf '<MDX VERSION="3.0"><NOPE/></MDX>\n' >"sub/$name.xml"
    run "sub/$name.xml" -d out --report report.json --quiet
    expect_code 1
    [[ "$err" == "$(shown "sub/$name.xml"):1:20: error: unknown element 'NOPE' in 'MDX' "* ]] || fail "$row: $err"
    grep -qF "{\"file\": \"sub/$json.xml\", \"line\": 1, \"column\": 20, \"kind\": \"error\"" report.json ||
      fail "$row: report.json: $(cat report.json)"
    python3 -m json.tool report.json >/dev/null || fail "$row: report.json is no JSON"
    clean report.json || fail "$row: raw bytes in the report: $(cat -A report.json)"
    # Usage errors quote each name.
    valid_model "sub/$name.xml"
    run "$name.xml" "sub/$name.xml" -d out
    expect_code 2
    expect_err "mdx40to30: error: $(quoted "$name.xml") and $(quoted "sub/$name.xml") would both be written to $(quoted "out/$name.mdx30.xml")"
    run --files "$name.lst"
    expect_code 2
    expect_err "mdx40to30: error: cannot read the list of inputs $(quoted "$name.lst"): No such file or directory"
    run "$name.xml" --layout "$name"
    expect_code 2
    clean stderr.txt || fail "$row: raw bytes in a usage error: $(cat -A stderr.txt)"
    rm -r sub
    mv "$name.xml" "in$((r / 3))$name.xml"
    all+=("in$((r / 3))$name.xml")
  done
  # Workers send their lines as they are shown: every name alike with -j 1 and -j 4.
  run "${all[@]}" -d one -j 1
  expect_code 0
  sed -E 's/[0-9]+\.[0-9]{3} s\)/T s)/; s/^(wrote "?)one/\1OUT/' stderr.txt >one.txt
  run "${all[@]}" -d four -j 4
  expect_code 0
  sed -E 's/[0-9]+\.[0-9]{3} s\)/T s)/; s/^(wrote "?)four/\1OUT/' stderr.txt >four.txt
  cmp -s one.txt four.txt || fail "-j 1 and -j 4 show the names differently: $(diff one.txt four.txt)"
  [ "$(wc -l <one.txt)" -eq $((${#all[@]} + 1)) ] && clean one.txt || fail "$(cat -A one.txt)"
  # The library's log names the directory it made as the converter names files.
  run "${all[0]}" -d $'new\ndir' --log debug --quiet
  expect_code 0
  expect_err "\"in0new\\nline.xml\": debug: \"Creating directory 'new\\ndir'\""
  ;;
out-of-memory)
  # Memory running out is no fault of an input: exit code 3 and a message that
  # says so, in one process (-j 1) and in workers (-j 2), and the other input
  # is written all the same. Each input is converted under address-space
  # limits that grow by a quarter from the least a small input needs until
  # the run succeeds, so that memory runs out at each step of a conversion in
  # turn, wherever the machine's libraries put the steps.
  if [ "${ROMDX_SANITIZED:-0}" = 1 ]; then
    echo "skipped: an address-space limit cannot hold the sanitizers' shadow memory"
    exit 77
  fi
  # Quotation marks are one byte read, four in the model, six written ("&quot;"):
  # writing needs about twice what reading does.
  quotes=$(printf '"%.0s' $(seq 1 1000))
  {
    printf '<MDX VERSION="3.0">\n  <ADMINISTRATION>\n'
    for i in $(seq 1 1000); do printf '    <ECU_NAME>%s</ECU_NAME>\n' "$quotes"; done >chunk.txt
    for i in $(seq 1 16); do cat chunk.txt; done
    printf '  </ADMINISTRATION>\n</MDX>\n'
  } >quotes.xml
  rm chunk.txt
  # A hundred thousand references to no ID: the findings take far more than the model.
  printf '<MDX VERSION="3.0"><ECU_DATA><DATA_IDENTIFIERS><DID ID="d"><NAME>n</NAME><NUMBER>1</NUMBER><DID_TYPE>MEASUREMENT</DID_TYPE><DID_ACCESS_PARAMETERS><READABLE SERVICE_REFS="%s" SESSION_REFS=""/></DID_ACCESS_PARAMETERS></DID></DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/></ECU_DATA></MDX>\n' \
    "$(seq -f 'r%g' 1 100000 | tr '\n' ' ')" >refs.xml
  valid_model small.xml
  # limited MIB ARGS...: run under an address space of MIB MiB.
  limited() {
    local mib=$1
    shift
    (ulimit -v $((mib * 1024)) && exec "$program" "$@") >stdout.txt 2>stderr.txt
    code=$?
    err=$(grep -v ': warning: ' stderr.txt)
  }
  start=16
  while limited $start small.xml -o small-alone.xml --quiet; [ "$code" -ne 0 ]; do
    start=$((start + 8))
    [ $start -le 512 ] || { fail "small.xml never converts: $err"; break; }
  done
  for input in quotes.xml refs.xml; do
    case $input in
      quotes.xml) wanted=("reading the input" "writing the document") ;;
      refs.xml) wanted=("checking the model") ;;
    esac
    for jobs in 1 2; do
      seen="|"
      mib=$start
      while :; do
        rm -rf out
        limited $mib "$input" small.xml -d out -j $jobs
        what="$input -j $jobs under $mib MiB"
        [ "$code" -eq 0 ] && break
        [ "$code" -eq 3 ] || fail "$what: exit code $code: $err"
        doing=$(grep -oE '^[^:]*(\.xml|<stdout>): error: out of memory while .*' stderr.txt | head -n 1)
        [ -n "$doing" ] || fail "$what: no word of memory: $err"
        seen+="${doing#*: error: out of memory while }|"
        [ -f out/small.mdx30.xml ] || fail "$what: the other input was not written: $err"
        summary | grep -qE '; 1 not written$' || fail "$what: summary: $(summary)"
        mib=$((mib * 5 / 4))
        [ $mib -le 4096 ] || { fail "$what: never converts: $err"; break; }
      done
      echo "$input -j $jobs, from $start MiB up a quarter at a time, ran out of memory while: $seen"
      for doing in "${wanted[@]}"; do
        [[ "$seen" == *"|$doing|"* ]] || fail "$input -j $jobs: never out of memory while $doing; seen: $seen"
      done
    done
  done
  ;;
*)
  echo "unknown case '$case'" >&2
  exit 2
  ;;
esac
[ "$failures" -eq 0 ]
