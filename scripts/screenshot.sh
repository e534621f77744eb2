#!/usr/bin/env bash
# Takes docs/screenshot.png: starts Pelnix under Xvfb as a new user would (a
# fresh home, the first-release warning already switched off), types an
# expression, presses Calculate and photographs the screen.
# Usage: scripts/screenshot.sh [PELNIX_BINARY]   (default: a release build)
set -euo pipefail

# Runs inside the virtual screen; there is no window manager, so the frame is
# given the whole screen the way a maximising desktop would.
if [ "${1:-}" = --in-screen ]; then
  binary="$2" output="$3" expression="$4"
  "$binary" &
  program=$!
  frame="$(xdotool search --sync --onlyvisible --name '^Korvane Pelnix' | head -n 1)"
  xdotool windowmove "$frame" 0 0 windowsize "$frame" 1024 700
  sleep 1
  # Into the expression box, then Calculate by its accelerator.
  xdotool mousemove --window "$frame" 200 160 click 1
  xdotool type --delay 20 "$expression"
  xdotool key alt+c
  sleep 1
  import -window root "$output"
  kill "$program"
  wait "$program" || true
  exit 0
fi

cd "$(dirname "$0")/.."
root="$PWD"

binary="${1:-build/release/ui/pelnix}"
if [ ! -x "$binary" ]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPELNIX_TESTS=OFF
  cmake --build build/release --target pelnix -j"$(nproc)"
fi
binary="$(realpath "$binary")"
output="$root/docs/screenshot.png"
expression='pyth(3,4)*g+reci(8)'

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config/Korvane" "$home/runtime"
chmod 700 "$home/runtime"
printf '[General]\nDisplayAlphaWarning=0\n' > "$home/config/Korvane/Pelnix.ini"

HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" LANG=zh_CN.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1024x700x24" \
  "$root/scripts/screenshot.sh" --in-screen "$binary" "$output" "$expression"
echo "Saved $output"
