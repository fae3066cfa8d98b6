#!/usr/bin/env bash
# xmllint and the generated schemas: every bundled example and MDX 4.0 fixture
# is valid, and every document of the refusal table is invalid (a lenient.*
# case for both schemas, a strict.* case for the strict schema only).
#   check-schema.sh SOURCE_DIR
set -uo pipefail
source=$1
lenient=$source/docs/mdx40-format.rng
strict=$source/docs/mdx40-format-strict.rng
failures=0

validate() { # schema file: xmllint's exit code (0 valid, 3 invalid)
  xmllint --noout --relaxng "$1" "$2" >/dev/null 2>validate.err
}
expect_valid() {
  validate "$1" "$2" || { echo "FAIL: $2 does not validate against $(basename "$1"):"; cat validate.err; failures=$((failures + 1)); }
}
expect_invalid() {
  validate "$1" "$2"
  local code=$?
  [ "$code" = 3 ] || { echo "FAIL: $2 against $(basename "$1"): exit code $code, not 3 (invalid)"; cat validate.err; failures=$((failures + 1)); }
}

cd "$(mktemp -d)" || exit 1
# The examples are read leniently (lossy.mdx40.xml lacks mandatory members on purpose).
for f in "$source"/examples/*.mdx40.xml; do expect_valid "$lenient" "$f"; done
expect_valid "$strict" "$source/examples/body-controller.mdx40.xml"
# The fixtures are read strictly.
for f in "$source"/tests/data/reader/*.xml "$source"/tests/fuzz/corpus/read_model/*.xml; do
  case "$f" in *.mdx30.xml) continue ;; esac
  expect_valid "$lenient" "$f"
  expect_valid "$strict" "$f"
done
count=0
for f in "$source"/tests/data/schema/refused/*.xml; do
  count=$((count + 1))
  expect_invalid "$strict" "$f"
  case "$(basename "$f")" in
    lenient.*) expect_invalid "$lenient" "$f" ;;
    strict.*) expect_valid "$lenient" "$f" ;;
  esac
done
[ "$count" -ge 20 ] || { echo "FAIL: only $count documents in the refusal table"; failures=$((failures + 1)); }
[ "$failures" = 0 ] || exit 1
echo "check-schema: examples and fixtures valid, $count refused documents invalid"
