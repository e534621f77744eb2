#!/usr/bin/env bash
# The real window on a real desktop: Xvfb with openbox, the X11 clipboard
# (xclip), keys (xdotool), a Chinese input method (fcitx5 pinyin), Weston for
# Wayland, the accessibility bus (pyatspi), the calculations' history and the
# colours under the default and three dark themes, each started and stopped by
# the checks themselves; then a soak of the everyday actions, whose memory
# must stay flat. The window is the unit stage's build.
source "$(dirname "$0")/lib.sh"
bash scripts/install-deps.sh window eval unit desktop
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/test -j"$jobs" --target pelnix
program="$(pwd)/build/test/ui/pelnix"

status=0
for checks in clipboard input_method wayland accessibility history themes soak; do
  script="tests/desktop/$checks.py"
  [ -f "$script" ] || continue
  echo "== $checks"
  log="$(mktemp)"
  # Debian's own Python, which has the accessibility bindings.
  checks_status=0
  /usr/bin/python3 "$script" "$program" 2>&1 | tee "$log" || checks_status=$?
  stage_count "$(grep -cE '^(not )?ok - ' "$log" || true)"
  [ "$checks_status" -eq 0 ] || status=1
  if [ "$checks_status" -ne 0 ] && ! grep -q '^not ok - ' "$log"; then
    # The harness itself failed (the desktop did not come up): what it printed.
    stage_note "failed: $checks"
    [ -z "${PELNIX_STAGE_FAILURES:-}" ] || tail -20 "$log" >> "$PELNIX_STAGE_FAILURES"
  fi
  if grep -q '^not ok - ' "$log"; then
    stage_note "failed: $(grep '^not ok - ' "$log" | sed 's/^not ok - //; s/:.*//' | paste -sd',' -)"
    [ -z "${PELNIX_STAGE_FAILURES:-}" ] || grep -A20 '^not ok - ' "$log" >> "$PELNIX_STAGE_FAILURES"
  fi
  rm -f "$log"
done
exit "$status"
