#!/usr/bin/env bash
# The Calculate path on the corpus in the software extended type beside the
# x87 one: builds pelnix-bench a second time with PELNIX_SOFT_EXTENDED=ON in
# its own folder, runs only the corpus's Pelnix benchmarks in both builds, one
# after the other, and compares the medians per expression. Prints a Markdown
# table; with --targets FILE also appends the overview line to FILE.
#
#   bench/soft-extended.sh [--targets FILE] NATIVE_PELNIX_BENCH
# Environment: PELNIX_SOFT_BENCH_BUILD (build folder, default build/bench-soft),
# PELNIX_BENCH_REPETITIONS (default 5), PELNIX_BENCH_JOBS (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

targets=""
if [ "${1:-}" = "--targets" ]; then targets="$2"; shift 2; fi
native="${1:?usage: $0 [--targets FILE] NATIVE_PELNIX_BENCH}"
build="${PELNIX_SOFT_BENCH_BUILD:-build/bench-soft}"
limit=2

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELNIX_UI=OFF -DPELNIX_TESTS=OFF -DPELNIX_BENCH=ON \
    -DPELNIX_SOFT_EXTENDED=ON > /dev/null
cmake --build "$build" --target pelnix-bench -j"${PELNIX_BENCH_JOBS:-2}" > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run NAME PROGRAM: the corpus table of PROGRAM's summary, Pelnix side only.
run() {
    "$2" --benchmark_filter='^corpus/[^/]*/pelnix$' --benchmark_repetitions="${PELNIX_BENCH_REPETITIONS:-5}" \
        --summary="$work/$1.md" > "$work/$1.log" 2>&1 || {
        cat "$work/$1.log" >&2
        return 1
    }
}
run native "$native"
run soft "$build/bench/pelnix-bench"

# The rows of the corpus table as "group <tab> seconds per expression".
rows() {
    awk -F' [|] ' '
        /^### / { inside = ($0 ~ /^### Calculate path per expression/) }
        inside && /^\| / && $2 ~ /^[0-9]+$/ {
            group = substr($1, 3)
            gsub(/\*/, "", group)
            split($3, time, " ")
            scale = time[2] == "ns" ? 1e-9 : time[2] == "µs" ? 1e-6 : time[2] == "ms" ? 1e-3 : 1
            printf "%s\t%.12g\n", group, time[1] * scale
        }' "$work/$1.md"
}
rows native > "$work/native.tsv"
rows soft > "$work/soft.tsv"

echo "### Software extended type"
echo
echo "Calculate per expression with PELNIX_SOFT_EXTENDED=ON (every value computed in integer arithmetic)"
echo "beside the x87 build; medians of processor time, the two builds run one after the other."
echo
echo "| group | x87 | software | software ÷ x87 |"
echo "|---|--:|--:|--:|"
awk -F'\t' '
    function duration(s) {
        if (s < 1e-6) return sprintf("%.0f ns", s * 1e9)
        if (s < 1e-3) return sprintf("%.2f µs", s * 1e6)
        return sprintf("%.2f ms", s * 1e3)
    }
    NR == FNR { native[$1] = $2; next }
    $1 in native && native[$1] > 0 {
        printf "| %s | %s | %s | %.2f |\n", $1, duration(native[$1]), duration($2), $2 / native[$1]
    }' "$work/native.tsv" "$work/soft.tsv"
echo

if [ -n "$targets" ]; then
    . bench/verdict.sh
    ratio="$(awk -F'\t' 'NR == FNR { native[$1] = $2; next }
        $1 == "whole corpus" && native[$1] > 0 { printf "%.2f", $2 / native[$1] }' "$work/native.tsv" "$work/soft.tsv")"
    printf 'Calculate in the software extended type ÷ x87, whole corpus\t%s\tat most %s\t%s\n' \
        "${ratio:-—}" "$limit" "$(verdict "$ratio" "$limit")" >> "$targets"
fi
