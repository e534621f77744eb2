#!/usr/bin/env bash
# Pasting 100 KB and 1 MB into the calculator's expression box, offscreen:
# processor time until the box has been drawn, for a run of digits and for an
# expression with blanks, and for a key typed after the pasted text; then
# Calculate of a million digits until its error box has been drawn. Builds
# the window in its own folder (the other benchmarks build without it). Prints
# a Markdown table; with --targets FILE also appends the overview line (the
# pastes) to FILE.
#
#   bench/paste.sh [--targets FILE]
# Environment: PELNIX_PASTE_BUILD (build folder, default build/bench-window),
# PELNIX_BENCH_REPETITIONS (default 9: a paste is short), PELNIX_BENCH_JOBS
# (default 2), PELNIX_PASTE_SIZES (other byte counts, for the raw figures).
set -euo pipefail
cd "$(dirname "$0")/.."

targets=""
if [ "${1:-}" = "--targets" ]; then targets="$2"; shift 2; fi
build="${PELNIX_PASTE_BUILD:-build/bench-window}"
limit=10

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELNIX_UI=ON -DPELNIX_TESTS=OFF -DPELNIX_BENCH=ON > /dev/null
cmake --build "$build" --target pelnix-paste-bench -j"${PELNIX_BENCH_JOBS:-2}" > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen \
    "$build/bench/pelnix-paste-bench" "${PELNIX_BENCH_REPETITIONS:-9}" > "$work/times.tsv" 2> "$work/errors.txt" || {
    cat "$work/errors.txt" >&2
    exit 1
}

echo "### Pasting into the expression box"
echo
echo "Processor time from the paste (or from a key typed at the end of the pasted text) until the box is drawn, offscreen, median of the repetitions."
echo
echo "| text | 100 KB | 1 MB | 1 MB ÷ 100 KB |"
echo "|---|--:|--:|--:|"
awk -F'\t' '
    $1 ~ / box$/ { next }
    $2 == 100000 { small[$1] = $3; order[++n] = $1 }
    $2 == 1000000 { large[$1] = $3 }
    END {
        for (i = 1; i <= n; i++) {
            s = order[i]
            printf "| %s | %.1f ms | %.1f ms | %.1f |\n", s, small[s], large[s], large[s] / small[s]
        }
    }' "$work/times.tsv"
echo
echo "### Calculate to the error box"
echo
echo "A run of 1,000,000 digits fails with a message that quotes it whole. Wall-clock time from the click on Calculate until the error box has been drawn, offscreen (median), beside one drawing of a message box handed the whole message, as the error box was before it shortened long messages."
echo
echo "| box | 1,000,000 digits |"
echo "|---|--:|"
awk -F'\t' '$1 ~ / box$/ { printf "| %s | %.1f ms |\n", $1, $3 }' "$work/times.tsv"
echo

if [ -n "$targets" ]; then
    awk -F'\t' -v limit="$limit" '
        $1 ~ /^key / || $1 ~ / box$/ { next }
        $2 == 100000 { small[$1] = $3 }
        $2 == 1000000 { large[$1] = $3 }
        END {
            worst = 0
            for (s in large) if (large[s] / small[s] > worst) { worst = large[s] / small[s]; shape = s }
            printf "Paste into the expression box, 1 MB ÷ 100 KB, largest\t%.1f (%s)\tat most %s\t%s\n",
                worst, shape, limit, (worst <= limit ? "met" : "**missed**")
        }' "$work/times.tsv" >> "$targets"
    awk -F'\t' '$1 == "error box" {
            printf "Calculate to the error box, 1,000,000 digits\t%.0f ms\tunder 500 ms\t%s\n", $3, ($3 < 500 ? "met" : "**missed**")
        }' "$work/times.tsv" >> "$targets"
fi
