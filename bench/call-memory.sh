#!/usr/bin/env bash
# Peak memory of pelnix-eval on two functions that call each other with all
# of their N parameters until 256 calls are nested (the nesting limit ends
# them), for N = 400 and 4,000, from /usr/bin/time -v. Each call adds only its
# own parameters, so the peak should grow with N, not with N times the depth
# times what the callers hold. Prints a Markdown table; with --targets FILE
# also appends the overview line to FILE.
#
#   bench/call-memory.sh [--targets FILE] PELNIX_EVAL
set -euo pipefail

targets=""
if [ "${1:-}" = "--targets" ]; then targets="$2"; shift 2; fi
eval_program="${1:?usage: $0 [--targets FILE] PELNIX_EVAL}"
limit=10
expected="error: 函数调用嵌套过深."

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# n names p0a, p1a, ... joined by ",": function names must end in a letter,
# parameter names need not, but one scheme serves both.
names() { seq -f 'p%.0fa' 0 $(( $1 - 1 )) | paste -sd, -; }
ones() { yes 1 | head -n "$1" | paste -sd, -; }

# Peak resident set in KiB of the mutual recursion with n parameters.
peak_kib() {
    local n="$1" parameters
    parameters="$(names "$n")"
    /usr/bin/time -v -o "$work/time.txt" "$eval_program" --empty \
        --func "ma($parameters) = mb($parameters)" --func "mb($parameters) = ma($parameters)" \
        "ma($(ones "$n"))" > "$work/out.txt" || true
    if [ "$(cat "$work/out.txt")" != "$expected" ]; then
        echo "call-memory: $n parameters: printed $(head -c 200 "$work/out.txt"), expected $expected" >&2
        return 1
    fi
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt"
}

mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }

echo "### Peak memory of nested calls with many parameters"
echo
echo "pelnix-eval on ma(1,...,1) with ma and mb calling each other with all of their parameters,"
echo "until the 256th nested call fails; maximum resident set size from /usr/bin/time -v."
echo
echo "| parameters | peak |"
echo "|--:|--:|"
few="" many=""
if few="$(peak_kib 400)"; then echo "| 400 | $(mib "$few") |"; else echo "| 400 | failed |"; fi
if many="$(peak_kib 4000)"; then echo "| 4000 | $(mib "$many") |"; else echo "| 4000 | failed |"; fi
ratio=""
if [ -n "$few" ] && [ -n "$many" ]; then
    ratio="$(awk -v a="$many" -v b="$few" 'BEGIN { printf "%.1f", a / b }')"
fi
echo
echo "Growth from 400 to 4,000 parameters: ${ratio:-—}."
echo

if [ -n "$targets" ]; then
    . "$(dirname "$0")/verdict.sh"
    printf 'Nested calls (256 levels), peak memory 4,000 ÷ 400 parameters\t%s (%s at 4,000)\tat most %s\t%s\n' \
        "${ratio:-—}" "$(mib "${many:-0}")" "$limit" "$(verdict "$ratio" "$limit")" >> "$targets"
fi
