#!/usr/bin/env bash
# The pages of mdx40 (view, compare --html) in a real browser: headless
# Chromium loads each page from its file, runs its script and gives the DOM
# (--dump-dom) or a screenshot. page-cases.sh PROGRAM SOURCE_DIR CASE
# Exits 77 (skipped) where Chromium is not installed.
set -uo pipefail
program=$1 source=$2 case=$3
here=$source/tests/tools/mdx40
check="/usr/bin/python3 $here/page/page-check.py"
examples=$source/examples
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIP [$case]: Chromium is not installed (Debian package chromium, in scripts/packages.sh's test packages)"
  exit 77
fi

failures=0
fail() { echo "FAIL [$case]: $*" >&2; failures=$((failures + 1)); }
run() { "$program" "$@" >"$work/stdout.txt" 2>"$work/stderr.txt"; code=$?; err=$(cat "$work/stderr.txt"); }
expect_code() { [ "$code" -eq "$1" ] || fail "exit code $code, expected $1; stderr: $err"; }

# chromium OUTPUT ARGS...: one headless run in a fresh profile; its console
# (CSP reports among it) goes to $work/console.txt.
chromium() {
  local out=$1
  shift
  local profile
  profile=$(mktemp -d -p "$work" profile.XXXXXX)
  local sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
  timeout 120 "$browser" --headless "${sandbox[@]}" --disable-gpu --no-first-run --user-data-dir="$profile" \
    --enable-logging=stderr --v=0 "$@" >"$out" 2>"$work/console.txt"
  local status=$?
  [ $status -eq 0 ] || fail "chromium $* ended with $status: $(tail -5 "$work/console.txt")"
  # A policy report means the page's own script or style was refused (a
  # wrong hash) or something tried to load.
  if grep -q "Content Security Policy" "$work/console.txt"; then
    fail "a Content-Security-Policy report: $(grep "Content Security Policy" "$work/console.txt" | head -3)"
  fi
}
# dom PAGE [FRAGMENT] OUTPUT: the DOM after the page's script ran.
dom() { chromium "$3" --dump-dom "file://$1${2:+#$2}"; }
screenshot() { chromium /dev/null --hide-scrollbars --window-size=1280,900 --screenshot="$2" "file://$1"; }

# expect_same_ids PAGE FILE: every ID of FILE stands once as an object of PAGE.
expect_same_ids() {
  "$program" list --ids --json "$2" >"$work/list.json" || fail "list $2"
  /usr/bin/python3 -c 'import json,sys; print("\n".join(sorted(i["id"] for i in json.load(open(sys.argv[1]))["files"][0]["ids"])))' \
    "$work/list.json" >"$work/ids-expected.txt"
  $check ids "$1" | LC_ALL=C sort >"$work/ids-page.txt"
  LC_ALL=C sort -o "$work/ids-expected.txt" "$work/ids-expected.txt"
  cmp -s "$work/ids-expected.txt" "$work/ids-page.txt" || fail "IDs of $(basename "$1") differ from list --ids:
$(diff "$work/ids-expected.txt" "$work/ids-page.txt" | head -20)"
  [ -s "$work/ids-page.txt" ] || fail "no IDs in $(basename "$1")"
}

# expect_links_resolve PAGE: every link of the page names an element of it.
expect_links_resolve() {
  grep -o 'href="#[^"]*"' "$1" | sed 's/^href="#//; s/"$//' | sort -u >"$work/links.txt"
  grep -o ' id="[^"]*"' "$1" | sed 's/^ id="//; s/"$//' | sort -u >"$work/anchors.txt"
  local missing
  missing=$(comm -23 "$work/links.txt" "$work/anchors.txt")
  [ -z "$missing" ] || fail "links to nothing in $(basename "$1"): $missing"
}

expect_safe() {
  local problems
  problems=$($check safe "$1")
  [ -z "$problems" ] || fail "$(basename "$1") is not safe: $problems"
}

case $case in
view-example)
  # The bundled example: every ID once, before and after the script, every
  # reference a link to its object, the script allowed by the policy.
  cd "$source" || exit 1
  run view examples/body-controller.mdx40.xml -o "$work/view.html"
  expect_code 0
  [ -z "$err" ] || fail "stderr: $err"
  [ ! -s "$work/stdout.txt" ] || fail "-o still wrote to standard output"
  expect_same_ids "$work/view.html" examples/body-controller.mdx40.xml
  expect_links_resolve "$work/view.html"
  expect_safe "$work/view.html"
  dom "$work/view.html" "" "$work/dom.html"
  grep -q '<html lang="en" class="js">' "$work/dom.html" || fail "the page's script did not run"
  expect_same_ids "$work/dom.html" examples/body-controller.mdx40.xml
  [ -z "$($check visible-ids "$work/dom.html" | head -1)" ] && fail "nothing visible"
  [ "$($check visible-ids "$work/dom.html" | wc -l)" -eq "$(wc -l <"$work/ids-page.txt")" ] || fail "objects hidden without a search"
  # The header: the ECU, its version, its documents and the counts of list.
  for part in '<h1>Body Control Module <span class="short">BCM</span></h1>' '<dt>MDX version</dt><dd>3.0</dd>' \
              'Body controller diagnostic specification</a>, version 2.3' '<span class="num">10</span> DIDs' \
              '<span class="num">20</span> services' '<span class="num">511</span> objects, 188 with an ID'; do
    grep -qF -- "$part" "$work/view.html" || fail "the header lacks $part"
  done
  # A reference is a link to its object, which shows who refers to it.
  grep -qF '<th scope="row">SESSION_REFS</th><td><a class="ref" href="#o' "$work/view.html" || fail "SESSION_REFS not linked"
  grep -qF '<p class="by">Referred to by ' "$work/view.html" || fail "no \"referred to by\""
  grep -qE '<span class="ln">line [0-9]+</span>' "$work/view.html" || fail "no source lines"
  # The page is the same on every run.
  "$program" view examples/body-controller.mdx40.xml >"$work/again.html"
  cmp -s "$work/view.html" "$work/again.html" || fail "a second run wrote another page"
  ;;
view-findings)
  # What the 3.0 document will not carry, at the object it is about; a
  # dangling reference marked; what the reader filled in.
  run view "$examples/lossy.mdx40.xml" -o "$work/lossy.html"
  expect_code 0
  for part in '<h2 id="h-downgrade">What the MDX 3.0 document will not carry</h2>' 'class="fk">dangling-reference</span>' \
              'class="fk">mandatory-member-missing</span>' '<span class="b">no such ID</span>' \
              '<tr class="filled"><th scope="row">DID_TYPE</th>' 'not in the file: filled in as'; do
    grep -qF -- "$part" "$work/lossy.html" || fail "the page lacks $part"
  done
  expect_links_resolve "$work/lossy.html"
  expect_same_ids "$work/lossy.html" "$examples/lossy.mdx40.xml"
  # Comments the model has no place for are listed as the converter lists them.
  printf '<?xml version="1.0"?>\n<MDX VERSION="3.0">\n  <!-- lost here -->\n  <ADMINISTRATION>\n    <ECU_NAME>x</ECU_NAME>\n  </ADMINISTRATION>\n</MDX>\n<!-- after -->\n' >"$work/dropped.xml"
  run view "$work/dropped.xml" -o "$work/dropped.html"
  expect_code 0
  for part in 'comment &quot;lost here&quot; is not written: the model has no place for it' \
              'comment &quot;after&quot; outside the root element is not written: the model has no place for it'; do
    grep -qF -- "$part" "$work/dropped.html" || fail "the page lacks $part"
  done
  ;;
view-search)
  # The search reads its term from the address and hides what does not match.
  run view "$examples/body-controller.mdx40.xml" -o "$work/view.html"
  dom "$work/view.html" "q=did_dd01" "$work/dom.html"
  $check visible-ids "$work/dom.html" >"$work/visible.txt"
  [ "$(grep -c '^did_' "$work/visible.txt")" -eq 1 ] && grep -qx did_dd01 "$work/visible.txt" ||
    fail "#q=did_dd01 shows the DIDs $(grep '^did_' "$work/visible.txt" | tr '\n' ' ')"
  grep -q '<input id="q" type="search"' "$work/dom.html" || fail "no search box"
  grep -q '<span class="hits" aria-live="polite">1 match</span>' "$work/dom.html" || fail "not one match: $(grep -o 'class="hits"[^<]*' "$work/dom.html")"
  # By number (as written and in decimal), and by name, case aside.
  while IFS='|' read -r term expected; do
    dom "$work/view.html" "q=$term" "$work/dom.html"
    $check visible-ids "$work/dom.html" >"$work/visible.txt"
    grep -qx "$expected" "$work/visible.txt" || fail "#q=$term does not show $expected"
    [ "$(wc -l <"$work/visible.txt")" -lt 20 ] || fail "#q=$term shows $(wc -l <"$work/visible.txt") objects"
  done <<EOF
0xF190|did_f190
61840|did_f190
supply%20VOLTAGE|sf_ubatt
EOF
  dom "$work/view.html" "q=no-such-thing" "$work/dom.html"
  [ -z "$($check visible-ids "$work/dom.html")" ] || fail "a search for nothing shows objects"
  grep -q '<p class="empty-note">Nothing matches the search.</p>' "$work/dom.html" || fail "no note that nothing matches"
  ;;
view-hostile)
  # Texts that try to end their element, add one, run or load: all shown
  # as text; nothing runs (the marker they would set is absent) and nothing
  # is requested (no address leaves the page, no policy report).
  run view "$here/data/hostile.mdx40.xml" -o "$work/hostile.html"
  expect_code 0
  expect_safe "$work/hostile.html"
  expect_same_ids "$work/hostile.html" "$here/data/hostile.mdx40.xml"
  expect_links_resolve "$work/hostile.html"
  dom "$work/hostile.html" "" "$work/dom.html"
  grep -q 'class="js"' "$work/dom.html" || fail "the page's own script did not run"
  expect_safe "$work/dom.html"
  expect_same_ids "$work/dom.html" "$here/data/hostile.mdx40.xml"
  grep -qF 'Seat &lt;script&gt;document.documentElement.setAttribute("data-pwned", "1")&lt;/script&gt; Module' "$work/dom.html" ||
    fail "the ECU's name is not shown as text"
  grep -qF '<span class="ref dangling" title="No object has this ID">javascript:alert(1) <span class="b">no such ID</span>' \
    "$work/dom.html" || fail "javascript: is not a dangling reference shown as text"
  # The search with a term a text holds.
  dom "$work/hostile.html" "q=%3C%2Fscript%3E" "$work/dom.html"
  expect_safe "$work/dom.html"
  grep -qx 'ses_<b>' <($check visible-ids "$work/dom.html") || fail "the search for </script> lost ses_<b>"
  # The comparison of two hostile files, old and new texts alike.
  sed 's/iframe/object/g; s/data-pwned/data-pwned-new/g; s/0xF190/0xF191/' "$here/data/hostile.mdx40.xml" >"$work/new.xml"
  run compare "$here/data/hostile.mdx40.xml" "$work/new.xml" --html -o "$work/diff.html"
  expect_code 1
  expect_safe "$work/diff.html"
  dom "$work/diff.html" "" "$work/dom.html"
  expect_safe "$work/dom.html"
  [ "$($check diffs "$work/dom.html" | wc -l)" -ge 3 ] || fail "the hostile comparison shows $($check diffs "$work/dom.html" | wc -l) changes"
  ;;
compare-example)
  # The README's comparison: every change of the text form, before and after
  # the script, and the filter by kind.
  cd "$source" || exit 1
  run compare examples/body-controller.mdx40.xml examples/body-controller-2.4.mdx40.xml
  expect_code 1
  # The text form as "change<TAB>path[<TAB>old path]" (a move's path is where it went).
  /usr/bin/python3 - "$work/stdout.txt" >"$work/expected.txt" <<'EOF'
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
for i, line in enumerate(lines):
    change = line[:8].strip()
    if change not in ("added", "removed", "changed", "moved", "renamed"):
        continue
    # The path without the lines it stands on and what came or went with it.
    path = re.sub(r" \(lines? [^)]*\)$", "", line[8:])
    path = re.sub(r" \(and \d+ objects? within\)$", "", path)
    if change == "moved":
        print("moved\t%s\t%s" % (re.sub(r" \(lines? [^)]*\)$", "", lines[i + 1].split("\u2192 ", 1)[1]), path))
    else:
        print("%s\t%s" % (change, path))
EOF
  [ "$(wc -l <"$work/expected.txt")" -eq 6 ] || fail "the text form has $(wc -l <"$work/expected.txt") changes, not 6"
  run compare examples/body-controller.mdx40.xml examples/body-controller-2.4.mdx40.xml --html -o "$work/diff.html"
  expect_code 1
  expect_safe "$work/diff.html"
  sort "$work/expected.txt" >"$work/expected-sorted.txt"
  $check diffs "$work/diff.html" | sort >"$work/page.txt"
  cmp -s "$work/expected-sorted.txt" "$work/page.txt" || fail "the page's changes differ from the text form:
$(diff "$work/expected-sorted.txt" "$work/page.txt")"
  dom "$work/diff.html" "" "$work/dom.html"
  $check diffs "$work/dom.html" | sort >"$work/page.txt"
  cmp -s "$work/expected-sorted.txt" "$work/page.txt" || fail "after the script the changes differ from the text form"
  # Counts, old and new values, both files' lines.
  for part in '<span class="num">6</span> differences' '<span class="num">2</span> <span class="b ch-changed">changed</span>' \
              '<span class="num">1</span> <span class="b ch-renamed">renamed</span>' \
              '<p class="follow">3 references follow the new ID (not listed as changes of their own).</p>' \
              '<td class="old"><del>&quot;2.3&quot;</del></td><td class="new"><ins>&quot;2.4&quot;</ins></td>' \
              '<span class="within">(and 6 objects within)</span>' '<h2 id="h-d0">Protocol › Services supported'; do
    grep -qF -- "$part" "$work/diff.html" || fail "the page lacks $part"
  done
  grep -qE '<span class="ln">old line [0-9]+ · new line [0-9]+</span>' "$work/diff.html" || fail "no lines of both files"
  # The filter by kind, from the address.
  dom "$work/diff.html" "k=moved,removed" "$work/dom.html"
  [ "$($check diffs "$work/dom.html" | cut -f1 | sort | tr '\n' ' ')" = "moved removed " ] ||
    fail "#k=moved,removed shows $($check diffs "$work/dom.html" | cut -f1 | tr '\n' ' ')"
  dom "$work/diff.html" "q=did_4021&k=added" "$work/dom.html"
  [ "$($check diffs "$work/dom.html" | cut -f1,2)" = "added	MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_4021]" ] ||
    fail "#q=did_4021&k=added shows $($check diffs "$work/dom.html")"
  # Equal files: a page that says so, and diff's exit code.
  run compare examples/body-controller.mdx40.xml examples/body-controller.mdx40.xml --html
  expect_code 0
  grep -qF '<p class="equal">The two files are equal.</p>' "$work/stdout.txt" || fail "no note that the files are equal"
  ;;
large)
  # A list longer than the page shows: its first part in the page with a
  # note, the rest held back until the script is asked (here by a search).
  /usr/bin/python3 - >"$work/large.xml" <<'EOF'
print('<?xml version="1.0" encoding="UTF-8"?>\n<MDX VERSION="4.0">\n  <ECU_DATA>\n    <DATA_IDENTIFIERS>')
for n in range(1100):
    print('      <DID ID="did_g%04d"><NAME>Value %d</NAME><NUMBER>%d</NUMBER><BYTE_SIZE>1</BYTE_SIZE>'
          '<DID_TYPE>MEASUREMENT</DID_TYPE><SUB_FIELD ID="sf_g%04d"><LEAST_SIG_BIT>0</LEAST_SIG_BIT>'
          '<MOST_SIG_BIT>7</MOST_SIG_BIT></SUB_FIELD></DID>' % (n, n, 0x1000 + n, n))
print('    </DATA_IDENTIFIERS>\n  </ECU_DATA>\n</MDX>')
EOF
  run view "$work/large.xml" -o "$work/large.html"
  expect_code 0
  # Before the script: 200 DIDs (with their sub-fields), two blocks of 500 and 400, a note.
  [ "$($check ids "$work/large.html" | grep -c '^did_g')" -eq 200 ] || fail "not 200 DIDs in the page"
  [ "$($check ids "$work/large.html" | grep -c '^sf_g')" -eq 200 ] || fail "not 200 sub-fields in the page"
  [ "$(grep -c '<script type="text/x-mdx40-items" class="held">' "$work/large.html")" -eq 2 ] || fail "not two held-back blocks"
  grep -qF '<span class="count">900</span> more objects are held back' "$work/large.html" || fail "no note of the 900 held back"
  grep -qF 'without a script only the first 200 are shown' "$work/large.html" || fail "no note for a reader without a script"
  dom "$work/large.html" "" "$work/dom.html"
  [ "$($check ids "$work/dom.html" | grep -c '^did_g')" -eq 200 ] || fail "the script released blocks unasked"
  # A search finds what is held back, in its place.
  dom "$work/large.html" "q=did_g1050" "$work/dom.html"
  [ "$($check visible-ids "$work/dom.html" | tr '\n' ' ')" = "did_g1050 sf_g1050 " ] ||
    fail "#q=did_g1050 shows $($check visible-ids "$work/dom.html" | head -5 | tr '\n' ' ')"
  [ "$($check ids "$work/dom.html" | grep -c '^did_g')" -eq 600 ] || fail "the search released more than the block it needed"
  $check ids "$work/dom.html" | grep '^did_g' | LC_ALL=C sort -c || fail "a released block stands out of order"
  expect_safe "$work/dom.html"
  ;;
screenshot)
  # Both pages draw something; a blank page does not pass the check.
  cd "$source" || exit 1
  "$program" view examples/body-controller.mdx40.xml -o "$work/view.html"
  "$program" compare examples/body-controller.mdx40.xml examples/body-controller-2.4.mdx40.xml --html -o "$work/diff.html"
  printf '<!DOCTYPE html><html><body></body></html>\n' >"$work/blank.html"
  for page in view diff blank; do
    screenshot "$work/$page.html" "$work/$page.png"
    [ -s "$work/$page.png" ] || fail "no screenshot of $page"
  done
  $check png "$work/view.png" || fail "the view page's screenshot is blank"
  $check png "$work/diff.png" || fail "the comparison page's screenshot is blank"
  $check png "$work/blank.png" && fail "the check takes a blank page for a drawn one"
  ;;
*)
  echo "unknown case $case" >&2
  exit 2
  ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "ok [$case]"
