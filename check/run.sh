#!/usr/bin/env bash
# Builds the differential check of SoftExtended against the x87 and runs it,
# then a short check of the engine's transcendental functions against
# binary128:
#   check/run.sh [PAIRS [SEED [OPERATION,...]]]
# PAIRS operand pairs per operation (default 1000000); SEED repeats an earlier
# run (without it the seed is new and printed); the list limits the run to
# those operations. Fails on any difference, or on a transcendental result
# one unit in the last place or more away.
set -euo pipefail
[ $# -gt 0 ] || set -- 1000000
cd "$(dirname "$0")/.."
case "$(uname -m)" in
  x86_64 | i?86) ;;
  *) echo "The check compares with the x87, which $(uname -m) does not have: skipped"; exit 0 ;;
esac
build=build/check
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELNIX_UI=OFF -DPELNIX_TESTS=OFF >/dev/null
cmake --build "$build" --target soft-extended-check transcendental-check -j2 >/dev/null
"$build/check/soft-extended-check" "$@"
"$build/check/transcendental-check" "${PELNIX_TRANSCENDENTAL_ARGUMENTS:-300000}" "${2:-}"
