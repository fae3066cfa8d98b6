#!/usr/bin/env bash
# Runs the built mdx40 as a user would: cli-cases.sh PROGRAM SOURCE_DIR CASE [BUILD_DIR]
# Each case checks exit code, standard output and standard error. Outputs are
# compared with the golden files in golden/; MDX40_UPDATE_GOLDEN=1 rewrites
# them instead (then read the diff before committing it).
set -uo pipefail
program=$1 source=$2 case=$3
shift 3
here=$source/tests/tools/mdx40
data=$here/data
golden=$here/golden
examples=$source/examples
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL [$case]: $*" >&2; failures=$((failures + 1)); }
# run ARGS...: sets $code, $out (stdout) and $err (stderr); both are also kept as files.
run() { "$program" "$@" >"$work/stdout.txt" 2>"$work/stderr.txt"; code=$?; out=$(cat "$work/stdout.txt"); err=$(cat "$work/stderr.txt"); }
expect_code() { [ "$code" -eq "$1" ] || fail "exit code $code, expected $1; stderr: $err"; }
expect_out() { [ "$out" = "$1" ] || fail "stdout was:
$out
expected:
$1"; }
expect_err() { [ "$err" = "$1" ] || fail "stderr was:
$err
expected:
$1"; }
# expect_golden NAME: standard output is golden/NAME, byte for byte.
expect_golden() {
  if [ "${MDX40_UPDATE_GOLDEN:-}" = 1 ]; then cp "$work/stdout.txt" "$golden/$1"; return; fi
  cmp -s "$work/stdout.txt" "$golden/$1" || fail "output differs from golden/$1:
$(diff "$golden/$1" "$work/stdout.txt")"
}
expect_json() { python3 -m json.tool "$work/stdout.txt" >/dev/null 2>"$work/json.txt" || fail "not JSON: $(cat "$work/json.txt")"; }
# json EXPRESSION: evaluates a Python expression over the output's JSON (as `d`).
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($1)" "$work/stdout.txt"; }

variants="added-did removed-service changed-number renamed-id moved-subfield"

case $case in
help)
  run --help
  expect_code 0
  expect_err ""
  for part in "Usage: mdx40" "list" "compare" "Exit codes:" "  3  an input could not be read, or the output not written"; do
    grep -qF -- "$part" "$work/stdout.txt" || fail "help lacks '$part'"
  done
  run list --help
  expect_code 0
  for part in "Usage: mdx40 list" "--ids" "--json" "--strict"; do
    grep -qF -- "$part" "$work/stdout.txt" || fail "list help lacks '$part'"
  done
  run compare --help
  expect_code 0
  for part in "Usage: mdx40 compare" "--comments" "--json" "--html" "-o" "--strict" "1 different"; do
    grep -qF -- "$part" "$work/stdout.txt" || fail "compare help lacks '$part'"
  done
  run view --help
  expect_code 0
  for part in "Usage: mdx40 view" "-o PAGE" "--strict" "3 the file could not be read"; do
    grep -qF -- "$part" "$work/stdout.txt" || fail "view help lacks '$part'"
  done
  ;;
version)
  run --version
  expect_code 0
  [[ "$out" =~ ^mdx40\ \(RoMDX30Writer\)\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version text: $out"
  ;;
usage)
  # Usage errors: exit code 2, one message, nothing on standard output.
  while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    run $args
    expect_code 2
    expect_out ""
    expect_err "mdx40: error: $message
Run 'mdx40 --help' for the options."
  done <<EOF
|no command: use 'mdx40 list FILE...', 'mdx40 compare OLD NEW' or 'mdx40 view FILE'
view|view: no input file
compare --html --json a b|compare: --html and --json exclude each other
view a b|view takes one file; 2 were given
list|list: no input files
compare|compare takes two files, OLD and NEW; none was given
compare $data/base.mdx40.xml|compare takes two files, OLD and NEW; one was given
compare a b c|compare takes two files, OLD and NEW; 3 were given
compare a b c d|compare takes two files, OLD and NEW; 4 were given
compare --bogus a b|unknown option '--bogus'
list --frobnicate a|unknown option '--frobnicate'
list --idss a|unknown option '--idss' (did you mean '--ids'?)
frobnicate|unknown command 'frobnicate'
lst a|unknown command 'lst' (did you mean 'list'?)
comprae a b|unknown command 'comprae' (did you mean 'compare'?)
--bogus list a|unknown option '--bogus'
compare - -|standard input ('-') can be read only once
list a - b -|standard input ('-') can be read only once
EOF
  # The help shows what is typed, none of the parser's notes.
  run compare --help
  grep -qF "Usage: mdx40 compare [OPTIONS] [OLD] [NEW]" "$work/stdout.txt" || fail "compare help: $out"
  run list --help
  grep -qF "  FILE...  " "$work/stdout.txt" || fail "list help: $out"
  ! grep -qF "FILE ..." "$work/stdout.txt" || fail "list help: $out"
  ;;
compare-golden)
  # Each small change alone, as text and as JSON, with exit code 1.
  cd "$data" || exit 1
  for variant in $variants; do
    run compare base.mdx40.xml "$variant.mdx40.xml"
    expect_code 1
    expect_err ""
    expect_golden "compare-$variant.txt"
    run compare --json base.mdx40.xml "$variant.mdx40.xml"
    expect_code 1
    expect_json
    [ "$(json 'd["equal"]')" = False ] || fail "$variant: JSON says equal"
    [ "$(json 'len(d["differences"]) == d["added"] + d["removed"] + d["changed"] + d["moved"]')" = True ] ||
      fail "$variant: JSON counts do not add up"
    expect_golden "compare-$variant.json"
  done
  # -q: the exit code alone.
  run compare -q base.mdx40.xml added-did.mdx40.xml
  expect_code 1
  expect_out ""
  expect_err ""
  run compare --quiet base.mdx40.xml base.mdx40.xml
  expect_code 0
  expect_out ""
  # Each JSON entry has its lines and its path as steps beside the text.
  run compare --json base.mdx40.xml moved-subfield.mdx40.xml
  [ "$(json '[(x["oldLine"] > 0, x["newLine"] > 0, " › ".join(s["element"] + ("[ID=" + s["id"] + "]" if "id" in s else "[%d]" % s["place"] if "place" in s else "") for s in x["steps"]) == x["path"]) for x in d["differences"]]')" = "[(True, True, True)]" ] ||
    fail "lines and steps: $out"
  # Backwards, each addition is a removal and the other way round.
  run compare added-did.mdx40.xml base.mdx40.xml
  expect_code 1
  grep -q '^removed MDX › ECU_DATA › DATA_IDENTIFIERS › DID\[ID=did_4003\] (and 1 object within) (line 89)$' "$work/stdout.txt" ||
    fail "backwards: $out"
  ;;
compare-equal)
  # The same model, written otherwise (numbers in decimal, attributes in
  # another order, no indentation, CDATA): equal, and nothing is printed.
  cd "$data" || exit 1
  for other in base reformatted comments; do
    run compare base.mdx40.xml "$other.mdx40.xml"
    expect_code 0
    expect_out ""
    expect_err ""
    run compare --json base.mdx40.xml "$other.mdx40.xml"
    expect_code 0
    expect_json
    [ "$(json 'd["equal"] and d["differences"] == []')" = True ] || fail "$other: JSON not equal: $out"
  done
  run compare "$examples/body-controller.mdx40.xml" "$examples/body-controller.mdx40.xml" --comments
  expect_code 0
  expect_out ""
  ;;
compare-comments)
  # Comments and processing instructions count only when asked for.
  cd "$data" || exit 1
  run compare --comments base.mdx40.xml comments.mdx40.xml
  expect_code 1
  expect_golden compare-comments.txt
  run compare --comments --json base.mdx40.xml comments.mdx40.xml
  expect_code 1
  expect_json
  expect_golden compare-comments.json
  ;;
compare-example)
  # The README shows this comparison (and its check runs it again).
  cd "$source" || exit 1
  run compare examples/body-controller.mdx40.xml examples/body-controller-2.4.mdx40.xml
  expect_code 1
  expect_golden compare-example.txt
  # Two runs give the same text.
  cp "$work/stdout.txt" "$work/first.txt"
  run compare examples/body-controller.mdx40.xml examples/body-controller-2.4.mdx40.xml
  cmp -s "$work/stdout.txt" "$work/first.txt" || fail "a second run wrote something else"
  run compare --json examples/body-controller.mdx40.xml examples/body-controller-2.4.mdx40.xml
  expect_code 1
  expect_json
  ;;
page-output)
  # The pages go to standard output or, with -o, to a file opened before
  # anything is read; an input that cannot be read or an output that cannot
  # be written gives 3.
  cd "$work" || exit 1
  run view "$data/base.mdx40.xml"
  expect_code 0
  expect_err ""
  [ "$(head -c 15 "$work/stdout.txt")" = "<!DOCTYPE html>" ] || fail "view wrote no page: $(head -c 80 "$work/stdout.txt")"
  grep -qF '<meta http-equiv="Content-Security-Policy" content="default-src '"'none'"'; script-src '"'sha256-" "$work/stdout.txt" ||
    fail "no policy in the page"
  run compare "$data/base.mdx40.xml" "$data/added-did.mdx40.xml" --html -o page.html
  expect_code 1
  expect_out ""
  grep -qF 'data-change="added"' page.html || fail "compare --html -o wrote no page"
  (cd "$data" && "$program" compare base.mdx40.xml added-did.mdx40.xml -o "$work/diff.txt")
  cmp -s diff.txt "$golden/compare-added-did.txt" || fail "compare -o wrote another text"
  run view nowhere.xml -o page.html
  expect_code 3
  expect_err "nowhere.xml: error: cannot open the file: No such file or directory"
  run view "$data/base.mdx40.xml" -o no-such-folder/page.html
  expect_code 3
  expect_err "no-such-folder/page.html: error: cannot open the output file for writing: No such file or directory"
  ;;
list-golden)
  cd "$data" || exit 1
  run list base.mdx40.xml
  expect_code 0
  expect_err ""
  expect_golden list-base.txt
  run list --ids base.mdx40.xml moved-subfield.mdx40.xml
  expect_code 0
  expect_golden list-ids.txt
  run list --ids --json base.mdx40.xml moved-subfield.mdx40.xml
  expect_code 0
  expect_json
  expect_golden list-ids.json
  [ "$(json 'len(d["files"][0]["ids"]) == d["files"][0]["objectsWithId"]')" = True ] || fail "ids do not match their count"
  ;;
list-counts)
  # The counts are those of the elements in the file, for every kind listed.
  for file in "$examples/body-controller.mdx40.xml" "$examples/body-controller-2.4.mdx40.xml" "$examples/lossy.mdx40.xml" \
              "$data/base.mdx40.xml"; do
    run list --json "$file"
    expect_code 0
    expect_json
    json '"\n".join(k["element"] + " " + str(k["count"]) for k in d["files"][0]["kinds"])' >"$work/counts.txt"
    while read -r element count; do
      expected=$(xmllint --xpath "count(//$element)" "$file")
      [ "$count" = "$expected" ] || fail "$(basename "$file"): $count $element, the file has $expected"
    done <"$work/counts.txt"
    [ "$(wc -l <"$work/counts.txt")" -eq 10 ] || fail "not ten kinds: $(cat "$work/counts.txt")"
    # Every ID attribute of the file is listed once.
    run list --ids --json "$file"
    [ "$(json 'len(d["files"][0]["ids"])')" = "$(xmllint --xpath 'count(//*[@ID and @ID!=""])' "$file")" ] ||
      fail "$(basename "$file"): not every ID listed"
  done
  ;;
page-output-file)
  # -o is written as the converter writes its outputs: into a temporary file
  # that takes the page's place only when the page is complete.
  cd "$work" || exit 1
  cp "$data/base.mdx40.xml" good.xml
  echo old >page.html
  run view nowhere.xml -o page.html
  expect_code 3
  [ "$(cat page.html)" = old ] || fail "a failed view changed the page it would have replaced"
  run compare good.xml nowhere.xml --html -o page.html
  expect_code 3
  [ "$(cat page.html)" = old ] || fail "a failed compare changed the page it would have replaced"
  echo old >target.html; ln -s target.html link.html
  run view good.xml -o link.html
  expect_code 0
  [ -L link.html ] || fail "the link was replaced"
  grep -q "<html" target.html || fail "the link's target did not get the page"
  mkdir in-the-way.html
  run view good.xml -o in-the-way.html
  expect_code 3
  expect_err "in-the-way.html: error: cannot open the output file for writing: Is a directory"
  [ -z "$(ls -A | grep '\.tmp$')" ] || fail "temporary files left: $(ls -A)"
  # Stopped while the page's temporary file stands (the input still to come
  # from a FIFO): the temporary file goes, the old page stays.
  mkfifo input.fifo
  # Job control on: a background job of a script would otherwise ignore SIGINT.
  set -m
  for signal in INT TERM HUP; do
    "$program" view - -o page.html <input.fifo 2>/dev/null &
    pid=$!
    exec 7>input.fifo
    for _ in $(seq 1 100); do ls -A | grep -q '\.tmp$' && break; sleep 0.05; done
    ls -A | grep -q '\.tmp$' || fail "no temporary file appeared for the page"
    kill -s "$signal" "$pid"; wait "$pid" 2>/dev/null
    exec 7>&-
    [ "$(cat page.html)" = old ] || fail "SIG$signal changed the page"
    [ -z "$(ls -A | grep '\.tmp$')" ] || fail "SIG$signal left temporary files: $(ls -A)"
  done
  set +m
  ;;
unreadable)
  # Exit code 3 and the reader's errors in the converter's form; readable files still listed.
  cd "$work" || exit 1
  mkdir folder.xml
  printf '<?xml version="1.0"?>\n<MDX VERSION="4.0">\n  <ADMINISTRATION>\n    <ECU_NAME>Seat</ADMINISTRATION>\n</MDX>\n' >bad.xml
  printf '<MDX VERSION="4.0">\n  <NOTES>\n    <NOTE>\n      <NUMBER>1</NUMBER>\n    </NOTE>\n  </NOTES>\n</MDX>\n' >loose.xml
  cp "$data/base.mdx40.xml" good.xml
  run compare nowhere.xml good.xml
  expect_code 3
  expect_out ""
  expect_err "nowhere.xml: error: cannot open the file: No such file or directory"
  run compare bad.xml folder.xml
  expect_code 3
  expect_err "bad.xml:4:21: error: malformed XML: Start-end tags mismatch
folder.xml: error: cannot read the file: it is not a regular file"
  run compare --json good.xml bad.xml
  expect_code 3
  expect_out ""
  run list bad.xml good.xml
  expect_code 3
  expect_err "bad.xml:4:21: error: malformed XML: Start-end tags mismatch"
  [ "$(head -n 1 "$work/stdout.txt")" = "good.xml" ] || fail "the readable file was not listed: $out"
  # A file that could not be read has its entry, with the errors of the report's form.
  run list --json nowhere.xml bad.xml good.xml
  expect_code 3
  expect_json
  [ "$(json '[f["file"] for f in d["files"]]')" = "['nowhere.xml', 'bad.xml', 'good.xml']" ] || fail "list --json: $out"
  [ "$(head -n 8 "$work/stdout.txt")" = '{
  "files": [
    {"file": "nowhere.xml", "errors": [
      {"file": "nowhere.xml", "kind": "error", "severity": "error", "message": "cannot open the file: No such file or directory"}
    ]},
    {"file": "bad.xml", "errors": [
      {"file": "bad.xml", "line": 4, "column": 21, "kind": "error", "severity": "error", "message": "malformed XML: Start-end tags mismatch"}
    ]},' ] || fail "list --json unread entries: $out"
  # "-" is standard input, named <stdin> as in the converter.
  "$program" list - <good.xml >"$work/stdout.txt" 2>"$work/stderr.txt"; code=$?
  expect_code 0
  [ "$(head -n 1 "$work/stdout.txt")" = "<stdin>" ] || fail "list -: $(cat "$work/stdout.txt")"
  "$program" compare - loose.xml <bad.xml >"$work/stdout.txt" 2>"$work/stderr.txt"; code=$?
  expect_code 3
  [ "$(cat "$work/stderr.txt")" = "<stdin>:4:21: error: malformed XML: Start-end tags mismatch" ] ||
    fail "compare -: $(cat "$work/stderr.txt")"
  # --strict makes a missing mandatory member an error.
  run list loose.xml
  expect_code 0
  run list --strict loose.xml
  expect_code 3
  expect_err "loose.xml:3:5: error: missing element 'ORIGINATOR' in 'NOTE'
loose.xml:3:5: error: missing element 'DESCRIPTION' in 'NOTE'"
  run compare --strict loose.xml good.xml
  expect_code 3
  # A file name that is no UTF-8 still gives valid JSON.
  cp good.xml $'odd\xff.xml'
  run list --json $'odd\xff.xml'
  expect_code 0
  expect_json
  run compare --json $'odd\xff.xml' loose.xml
  expect_code 1
  expect_json
  # A standard output that cannot be written is a failure, not a result.
  for command in "list good.xml" "compare good.xml loose.xml"; do
    # shellcheck disable=SC2086
    "$program" $command >&- 2>"$work/stderr.txt"; code=$?
    [ "$code" -eq 3 ] || fail "$command with standard output closed gave $code"
    grep -qxF "mdx40: error: cannot write to standard output: Bad file descriptor" "$work/stderr.txt" ||
      fail "$command: $(cat "$work/stderr.txt")"
    # shellcheck disable=SC2086
    "$program" $command >/dev/full 2>"$work/stderr.txt"; code=$?
    [ "$code" -eq 3 ] || fail "$command to a full disk gave $code"
    [ "$(cat "$work/stderr.txt")" = "mdx40: error: cannot write to standard output: No space left on device" ] ||
      fail "$command: $(cat "$work/stderr.txt")"
  done
  # A file the user may not read says so (root reads any file).
  if [ "$(id -u)" != 0 ]; then
    cp good.xml secret.xml
    chmod 000 secret.xml
    run list secret.xml
    expect_code 3
    expect_err "secret.xml: error: cannot open the file: Permission denied"
  fi
  ;;
names-shown)
  # A file name that is not printable UTF-8 is shown quoted, with C escapes,
  # in the text output and in errors; JSON has its own escapes; a plain one
  # (Ä.xml) is shown as it is.
  cd "$work" || exit 1
  cp "$data/base.mdx40.xml" $'a\nb.xml'
  cp "$data/added-did.mdx40.xml" $'\e[2J.xml'
  cp "$data/base.mdx40.xml" $'\xc3\x84.xml'
  run list $'a\nb.xml' $'\xc3\x84.xml'
  expect_code 0
  [ "$(head -n 1 "$work/stdout.txt")" = '"a\nb.xml"' ] || fail "list: $out"
  grep -qx $'\xc3\x84.xml' "$work/stdout.txt" || fail "list: the plain name changed: $out"
  run compare $'a\nb.xml' $'\e[2J.xml'
  expect_code 1
  [ "$(head -n 2 "$work/stdout.txt")" = '--- "a\nb.xml"
+++ "\033[2J.xml"' ] || fail "compare: $out"
  ! grep -q $'\e' "$work/stdout.txt" || fail "a raw ESC in the output"
  run compare --json $'a\nb.xml' $'\e[2J.xml'
  expect_json
  [ "$(json 'd["old"] + "|" + d["new"]')" = $'a\nb.xml|\e[2J.xml' ] || fail "JSON names: $out"
  printf '<MDX VERSION="4.0"><NOPE/></MDX>\n' >$'bad\x7f.xml'
  run list $'bad\x7f.xml'
  expect_code 3
  [[ "$err" == '"bad\177.xml":1:20: error: unknown element '* ]] || fail "error: $err"
  run compare $'a\nb.xml' $'\e[2J.xml' $'x\ty.xml'
  expect_code 2
  [ "$err" = "mdx40: error: compare takes two files, OLD and NEW; 3 were given
Run 'mdx40 --help' for the options." ] || fail "usage error: $(cat -A "$work/stderr.txt")"
  run $'lis\et'
  expect_code 2
  [[ "$err" == 'mdx40: error: unknown command "lis\033t"'* ]] || fail "unknown command: $(cat -A "$work/stderr.txt")"
  ;;
console-style)
  # Colour on standard error as the converter's; under a locale that is not UTF-8 the text's separators are ASCII.
  cd "$data" || exit 1
  run list --color=always nowhere.xml
  expect_code 3
  [ "$err" = $'nowhere.xml: \e[1;31merror:\e[0m cannot open the file: No such file or directory' ] || fail "--color=always: $(cat -v "$work/stderr.txt")"
  run --color never list nowhere.xml
  ! grep -q $'\e' "$work/stderr.txt" || fail "--color never: $(cat -v "$work/stderr.txt")"
  run list nowhere.xml --color sometimes
  expect_code 2
  expect_err "mdx40: error: --color takes auto, always or never, not 'sometimes'
Run 'mdx40 --help' for the options."
  LANG=C LC_ALL= LC_CTYPE= "$program" compare base.mdx40.xml moved-subfield.mdx40.xml >"$work/stdout.txt" 2>"$work/stderr.txt"
  [ "$(sed -n 3,4p "$work/stdout.txt")" = "moved   MDX > ECU_DATA > DATA_IDENTIFIERS > DID[ID=did_4001] > SUB_FIELD[ID=sf_height] (lines 71 -> 83)
      -> MDX > ECU_DATA > DATA_IDENTIFIERS > DID[ID=did_4002] > SUB_FIELD[ID=sf_height]" ] || fail "LANG=C: $(cat "$work/stdout.txt")"
  LANG=C LC_ALL= LC_CTYPE= "$program" compare --json base.mdx40.xml moved-subfield.mdx40.xml >"$work/stdout.txt"
  grep -qF 'MDX › ECU_DATA' "$work/stdout.txt" || fail "LANG=C JSON: $(cat "$work/stdout.txt")"
  ;;
installed)
  # cli-cases.sh PROGRAM SOURCE_DIR installed BUILD_DIR: installed beside the converter, with its page.
  cmake --install "$1" --prefix "$work/prefix" >/dev/null || fail "install failed"
  [ -x "$work/prefix/bin/mdx40to30" ] || fail "the converter is not installed"
  [ -f "$work/prefix/share/man/man1/mdx40.1" ] || fail "the man page is not installed"
  cd "$data" || exit 1
  "$work/prefix/bin/mdx40" compare base.mdx40.xml renamed-id.mdx40.xml >"$work/installed.txt"
  [ $? -eq 1 ] || fail "the installed program did not find the difference"
  cmp -s "$work/installed.txt" "$golden/compare-renamed-id.txt" || fail "the installed program wrote something else"
  ;;
*)
  echo "unknown case '$case'" >&2
  exit 2
  ;;
esac
[ "$failures" -eq 0 ]
