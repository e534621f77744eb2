#!/usr/bin/env bash
# Builds Pelnix and runs the test stages named, or every stage; each stage
# installs what it needs first. A failing stage does not stop the others: the
# command runs on to the end, prints a summary table, and exits non-zero if
# any stage failed.
#
#   scripts/test.sh [STAGE...]
#
# The stages, in the order they run, are listed in `about` below.
set -uo pipefail
cd "$(dirname "$0")/.."

all_stages=(unit checker sanitize packages processors windows desktop fuzz)
declare -A about=(
  [unit]="the native build with every CTest test: engine, pelnix-eval, windows"
  [checker]="the software extended type against the x87, operation by operation"
  [sanitize]="every test, the window's included, under ASan, UBSan and LSan"
  [packages]="the Debian packages under lintian, desktop-file-validate, appstreamcli"
  [processors]="the software type on x86 and arm64 (qemu); pelnix-eval's lines across builds"
  [windows]="the MinGW-w64 build under Wine: tests, and with Qt for Windows the window and installer"
  [desktop]="the window on Xvfb with openbox: clipboard, input method, Wayland, AT-SPI"
  [fuzz]="every fuzz target for its share of PELNIX_FUZZ_SECONDS (default 60)"
)
stages=("$@")
[ "${#stages[@]}" -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  if [ -z "${about[$stage]:-}" ]; then
    echo "test.sh: no stage '$stage'; the stages: ${all_stages[*]}" >&2
    exit 2
  fi
done

reports="$(mktemp -d)"
trap 'rm -rf "$reports"' EXIT
failed=0
rows=()
for stage in "${stages[@]}"; do
  echo
  echo "################ $stage: ${about[$stage]}"
  : > "$reports/$stage.tests"
  : > "$reports/$stage.note"
  : > "$reports/$stage.failures"
  started=$SECONDS
  PELNIX_STAGE_TESTS="$reports/$stage.tests" PELNIX_STAGE_NOTE="$reports/$stage.note" \
    PELNIX_STAGE_FAILURES="$reports/$stage.failures" bash "scripts/stages/$stage.sh"
  status=$?
  seconds=$((SECONDS - started))
  case "$status" in
    0) result="passed" ;;
    77) result="skipped" ;;
    *) result="FAILED ($status)"; failed=1 ;;
  esac
  # Stages without CTest (the checker, fuzzing) count no tests.
  tests="$(awk '{ n += $1 } END { print NR ? n : "-" }' "$reports/$stage.tests")"
  note="$(paste -sd';' "$reports/$stage.note")"
  rows+=("$(printf '%-11s %-12s %6s %8s  %s' "$stage" "$result" "$tests" \
    "$(awk -v s="$seconds" 'BEGIN { printf "%.1f", s / 60 }')" "$note")")
  echo "################ $stage: $result after $seconds s"
done

# What the failed tests printed, again at the end, where a reader of the last
# lines finds it.
for stage in "${stages[@]}"; do
  if [ -s "$reports/$stage.failures" ]; then
    echo
    echo "################ $stage: the tests that failed"
    cat "$reports/$stage.failures"
  fi
done

echo
echo "Summary"
printf '%-11s %-12s %6s %8s  %s\n' stage result tests minutes note
for row in "${rows[@]}"; do echo "$row"; done
printf '%-11s %-12s %6s %8s\n' total "" "" "$(awk -v s="$SECONDS" 'BEGIN { printf "%.1f", s / 60 }')"
exit "$failed"
