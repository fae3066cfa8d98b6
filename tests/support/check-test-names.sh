#!/usr/bin/env bash
# check-test-names.sh PROGRAM...: fails when a test program lists a
# parameterised case by its index whose parameter prints as raw bytes: such
# a case needs a name generator (the last argument of INSTANTIATE_TEST_SUITE_P).
set -uo pipefail
status=0
for program in "$@"; do
  suite=
  while IFS= read -r line; do
    case $line in
      [!\ ]*) suite=${line%% *} ;;
      *'# GetParam() = '*'-byte object <'*)
        case=${line#  }; case=${case%% *}
        [[ $case =~ /[0-9]+$ ]] || continue
        echo "$(basename "$program"): $suite$case has no name" >&2
        status=1 ;;
    esac
  done < <("$program" --gtest_list_tests)
done
[ "$status" -eq 0 ] && echo "every parameterised case of $# programs has a name"
exit "$status"
