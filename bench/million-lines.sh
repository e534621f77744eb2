#!/usr/bin/env bash
# pelnix-eval reading a million short lines from standard input: the short
# expressions of the corpus ([simple] and [medium]) over and over. Median of
# three runs. Prints a Markdown table; with --targets FILE also appends the
# overview line to FILE. The target is judged on the processor time (user and
# system), which other work on the machine does not stretch as it does the
# wall clock; both are shown.
#
#   bench/million-lines.sh [--targets FILE] PELNIX_EVAL [LINES]
set -euo pipefail

targets=""
if [ "${1:-}" = "--targets" ]; then targets="$2"; shift 2; fi
eval_program="$(realpath "${1:?usage: $0 [--targets FILE] PELNIX_EVAL [LINES]}")"
lines="${2:-1000000}"
limit_seconds=2
runs=3

cd "$(dirname "$0")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The Pelnix spelling of the short groups, cut before any " ; ".
awk '/^\[/ { short = ($0 == "[simple]" || $0 == "[medium]"); next }
     short && !/^#/ && NF { sub(/ *;.*/, ""); print }' corpus.txt > "$work/short.txt"
awk -v n="$lines" '{ e[NR] = $0 } END { for (i = 0; i < n; ++i) print e[i % NR + 1] }' \
    "$work/short.txt" > "$work/input.txt"

# Wall-clock, user and system seconds of each run, one run a line.
for (( run = 0; run < runs; ++run )); do
    /usr/bin/time -f '%e %U %S' -o "$work/time.txt" "$eval_program" < "$work/input.txt" > "$work/out.txt"
    printed="$(wc -l < "$work/out.txt")"
    if [ "$printed" -ne "$lines" ] || grep -q '^error' "$work/out.txt"; then
        echo "million-lines: pelnix-eval printed $printed lines or errors for $lines expressions" >&2
        exit 1
    fi
    cat "$work/time.txt" >> "$work/times.txt"
done
read -r wall user system < <(sort -n "$work/times.txt" | sed -n "$(( (runs + 1) / 2 ))p")
spread="$(sort -n "$work/times.txt" | awk '{ t[NR] = $1 } END { printf "%.0f%%", (t[NR] - t[1]) / t[int((NR + 1) / 2)] * 100 }')"

echo "### pelnix-eval on $lines short lines from standard input"
echo
echo "The $(wc -l < "$work/short.txt") expressions of the simple and medium groups over and over;" \
     "median of $runs runs (spread of the wall-clock times: $spread)."
echo
processor="$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')"
echo "| wall clock | user + system | per line (user + system) |"
echo "|--:|--:|--:|"
echo "| $wall s | $processor s | $(awk -v p="$processor" -v n="$lines" 'BEGIN { printf "%.2f µs", p / n * 1e6 }') |"
echo

if [ -n "$targets" ]; then
    verdict="$(awk -v p="$processor" -v l="$limit_seconds" 'BEGIN { print (p < l) ? "met" : "**missed**" }')"
    printf 'pelnix-eval, %s short lines, user + system\t%s s (wall clock %s s)\tunder %s s\t%s\n' \
        "$lines" "$processor" "$wall" "$limit_seconds" "$verdict" >> "$targets"
fi
