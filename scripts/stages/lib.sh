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

# The names of the tests a CTest log lists as failed, comma-separated.
failed_test_names() {
  sed -n '/^The following tests FAILED:/,/^$/s/^[[:space:]]*[0-9]* - //p' "$1" | paste -sd',' -
}

# ctest with its arguments; the number of tests it ran joins the count. The
# tests that fail are run once more on their own: one that passes then is
# unsteady, named in the note with what it printed the first time, and does
# not fail the stage; one that fails again does.
run_ctest() {
  local log status=0 failed
  log="$(mktemp)"
  ctest "$@" 2>&1 | tee "$log" || status=$?
  stage_count "$(grep -oE 'tests? failed out of [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$' || echo 0)"
  failed="$(failed_test_names "$log")"
  if [ "$status" -ne 0 ] && [ -n "$failed" ]; then
    [ -z "${PELNIX_STAGE_FAILURES:-}" ] || failed_test_output "$log" >> "$PELNIX_STAGE_FAILURES"
    echo "################ the failed tests once more: $failed"
    status=0
    ctest "$@" --rerun-failed 2>&1 | tee "$log" || status=$?
    if [ "$status" -eq 0 ]; then
      stage_note "unsteady, passed when run again: $failed"
    else
      stage_note "failed: $(failed_test_names "$log")"
    fi
  fi
  rm -f "$log"
  return "$status"
}
