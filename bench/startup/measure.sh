#!/usr/bin/env bash
# Measures Pelnix's start-up under Xvfb against a minimal Qt Widgets window
# with a menu bar: the time from launch to the window's map on the display
# (median of several runs, taken in turns after one warm-up run each), and
# Pelnix's resident memory a second after its window appeared. The warning is
# switched off in a fresh settings folder, as after the first start.
# Usage: bench/startup/measure.sh [PELNIX_BINARY] [RUNS]
# Fails when Pelnix takes more than 1.5 times the minimal window's time or
# holds 50 MiB or more.
set -euo pipefail

if [ "${1:-}" = --in-screen ]; then
  probe="$2" minimal="$3" pelnix="$4" runs="$5"
  "$probe" 0 "$minimal" >/dev/null
  "$probe" 0 "$pelnix" >/dev/null
  for _ in $(seq "$runs"); do
    echo "minimal $("$probe" 1000 "$minimal")"
    echo "pelnix $("$probe" 1000 "$pelnix")"
  done
  exit 0
fi

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
pelnix="$(realpath "${1:-$root/build/release/ui/pelnix}")"
runs="${2:-15}"
build="${PELNIX_STARTUP_BUILD:-$root/build/startup-bench}"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 >/dev/null

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config/Korvane" "$home/runtime"
chmod 700 "$home/runtime"
printf '[General]\nDisplayAlphaWarning=0\n' > "$home/config/Korvane/Pelnix.ini"

HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
  xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
  "$here/measure.sh" --in-screen "$build/startup-probe" "$build/minimal-window" "$pelnix" "$runs" \
  > "$home/samples"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minimal_ms="$(awk '$1 == "minimal" { print $2 }' "$home/samples" | median)"
pelnix_ms="$(awk '$1 == "pelnix" { print $2 }' "$home/samples" | median)"
minimal_kib="$(awk '$1 == "minimal" { print $3 }' "$home/samples" | median)"
pelnix_kib="$(awk '$1 == "pelnix" { print $3 }' "$home/samples" | median)"

awk -v runs="$runs" -v mm="$minimal_ms" -v pm="$pelnix_ms" -v mk="$minimal_kib" -v pk="$pelnix_kib" 'BEGIN {
  printf "runs each:               %d\n", runs
  printf "minimal window, to map:  %.1f ms  (%.1f MiB resident)\n", mm, mk / 1024
  printf "Pelnix, to map:          %.1f ms  (%.1f MiB resident)\n", pm, pk / 1024
  printf "ratio:                   %.2f  (limit 1.50)\n", pm / mm
  exit !(pm <= 1.5 * mm && pk < 50 * 1024)
}'
