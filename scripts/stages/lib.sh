# Shared by the test stages (sourced): the stage's report to the test command
# and CTest runs whose test counts go into it.
#   PELNIX_STAGE_TESTS  a file the stage adds its tests run to
#   PELNIX_STAGE_NOTE   a file for a word in the summary (a step skipped, why)
#   PELNIX_STAGE_FAILURES  a file for the output of the tests that failed, which
#                          the test command shows again beside its summary
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
jobs="$(nproc)"

# Exit status of a stage that could not run here at all; the reason is its note.
readonly STAGE_SKIPPED=77

stage_note() { [ -z "${PELNIX_STAGE_NOTE:-}" ] || echo "$*" >> "$PELNIX_STAGE_NOTE"; }
stage_skip() { stage_note "$*"; echo "skipped: $*"; exit "$STAGE_SKIPPED"; }
stage_count() { [ -z "${PELNIX_STAGE_TESTS:-}" ] || echo "$1" >> "$PELNIX_STAGE_TESTS"; }

# The result lines of the tests that failed in a CTest log, each followed by
# the first lines of what the test printed.
failed_test_output() {
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      shown = ($0 ~ /\*\*\*(Failed|Timeout|Exception|Not Run)/)
      lines = 0
      if (shown) print ""
    }
    /^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { shown = 0 }
    shown && lines++ < 60 { print }
  ' "$1"
}

# The names of the tests a CTest log lists as failed, one a line.
failed_tests() {
  sed -n '/^The following tests FAILED:/,/^$/s/^[[:space:]]*[0-9]* - //p' "$1" | sed 's/ ([^)]*)$//'
}

# The lines of standard input with the characters of regular expressions
# escaped.
regex_escaped() { sed 's/[][\.^$*+?()|]/\\&/g'; }

# The failed tests run again, only to tell the reader whether they are
# unsteady: once alone, then up to ten times side by side at the stage's
# parallelism until one run fails. The note names each with how many of its
# re-runs it passed; the stage has failed either way.
report_reruns() {
  local failed="$1" names log test pattern passes runs
  shift
  names="^($(regex_escaped <<<"$failed" | paste -sd'|' -))\$"
  log="$(mktemp)"
  {
    ctest "$@" -R "$names" -j1 || true
    ctest "$@" -R "$names" -j"$jobs" --repeat until-fail:10 || true
  } > "$log" 2>&1
  while IFS= read -r test; do
    pattern="Test +#[0-9]+: $(regex_escaped <<<"$test") \.*"
    passes="$(grep -cE "$pattern +Passed" "$log" || true)"
    runs="$(grep -cE "$pattern" "$log" || true)"
    if [ "$passes" -gt 0 ]; then
      stage_note "failed (unsteady: passed $passes of $runs re-runs): $test"
    else
      stage_note "failed: $test"
    fi
  done <<<"$failed"
  rm -f "$log"
}

# ctest with its arguments; the number of tests it ran joins the count. A test
# that fails fails the stage, even if it passes when run again.
run_ctest() {
  local log status=0 failed
  log="$(mktemp)"
  ctest "$@" 2>&1 | tee "$log" || status=$?
  stage_count "$(grep -oE 'tests? failed out of [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$' || echo 0)"
  failed="$(failed_tests "$log")"
  if [ "$status" -ne 0 ] && [ -n "$failed" ]; then
    [ -z "${PELNIX_STAGE_FAILURES:-}" ] || failed_test_output "$log" >> "$PELNIX_STAGE_FAILURES"
    echo "################ the failed tests run again, to tell whether they are unsteady: $(paste -sd',' - <<<"$failed")"
    report_reruns "$failed" "$@"
  fi
  rm -f "$log"
  return "$status"
}
