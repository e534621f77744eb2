# Sourced by the stages that check that packages build reproducibly (after
# lib.sh): the comparison of two builds' packages, whose report of what
# differs also goes to the failures shown beside the test command's summary.
#   compare_builds FIRST_FOLDER SECOND_FOLDER NAME...
compare_builds() {
  local report status=0
  report="$(mktemp)"
  bash packaging/same-bytes.sh "$@" 2>&1 | tee "$report" || status=$?
  if [ "$status" -ne 0 ]; then
    stage_note "failed: two builds of one commit gave different packages"
    if [ -n "${PELNIX_STAGE_FAILURES:-}" ]; then
      { echo "two builds of one commit gave different packages:"; head -200 "$report"; } >> "$PELNIX_STAGE_FAILURES"
    fi
  fi
  rm -f "$report"
  return "$status"
}
