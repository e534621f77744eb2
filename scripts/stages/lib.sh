# Shared by the test stages (sourced): the stage's report to the test command
# and CTest runs whose test counts go into it.
#   PELNIX_STAGE_TESTS  a file the stage adds its tests run to
#   PELNIX_STAGE_NOTE   a file for a word in the summary (a step skipped, why)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
jobs="$(nproc)"

# Exit status of a stage that could not run here at all; the reason is its note.
readonly STAGE_SKIPPED=77

stage_note() { [ -z "${PELNIX_STAGE_NOTE:-}" ] || echo "$*" >> "$PELNIX_STAGE_NOTE"; }
stage_skip() { stage_note "$*"; echo "skipped: $*"; exit "$STAGE_SKIPPED"; }
stage_count() { [ -z "${PELNIX_STAGE_TESTS:-}" ] || echo "$1" >> "$PELNIX_STAGE_TESTS"; }

# ctest with its arguments; the number of tests it ran joins the count.
run_ctest() {
  local log status=0
  log="$(mktemp)"
  ctest "$@" 2>&1 | tee "$log" || status=$?
  stage_count "$(grep -oE 'tests? failed out of [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$' || echo 0)"
  rm -f "$log"
  return "$status"
}
