#!/usr/bin/env bash
# The window's anonymous resident memory per cycle of each everyday action
# (a menu by key and by mouse, About, the error box, Calculate, the editors,
# Save of a list file), each in a fresh window on Xvfb with openbox:
# the growth from the 50th cycle to the last, divided by the cycles between.
# Prints a Markdown table. The desktop stage checks the same soak against its
# limit with fewer cycles.
#
#   bench/window-soak.sh [CYCLES]      (default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
cycles="${1:-1000}"

bash scripts/install-deps.sh window eval unit desktop
cmake -S . -B build/bench-window -DCMAKE_BUILD_TYPE=Release -DPELNIX_EVAL=OFF -DPELNIX_TESTS=OFF > /dev/null
cmake --build build/bench-window -j"$(nproc)" --target pelnix > /dev/null

echo "### The window's memory per cycle of each action"
echo
echo "Anonymous resident memory (RssAnon) of a fresh window per action, after 50 cycles and after $cycles."
echo
/usr/bin/python3 tests/desktop/soak.py --table --cycles "$cycles" build/bench-window/ui/pelnix
