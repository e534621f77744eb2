#!/usr/bin/env bash
# Peak memory of pelnix-eval on one expression of about 10 MB, for each shape
# of the growth series, from /usr/bin/time -v. Prints a Markdown table; with
# --targets FILE also appends the overview line to FILE.
#
#   bench/peak-memory.sh [--targets FILE] PELNIX_EVAL [BYTES]
set -euo pipefail

targets=""
if [ "${1:-}" = "--targets" ]; then targets="$2"; shift 2; fi
eval_program="${1:?usage: $0 [--targets FILE] PELNIX_EVAL [BYTES]}"
bytes="${2:-10000000}"
limit=10

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# PIECE written COUNT times, without line feeds (yes ends on a broken pipe).
repeat() ( set +o pipefail; yes -- "$1" | head -n "$2" | tr -d '\n' )

# shape, text writer, expected value
write_flat() { local n=$(( bytes / 2 )); printf 1; repeat '+1' $(( n - 1 )); echo; echo "$n" >&3; }
write_groups() { local n=$(( bytes / 6 )); printf '(1+1)'; repeat '+(1+1)' $(( n - 1 )); echo; echo $(( 2 * n )) >&3; }
write_deep() { local n=$(( bytes / 2 )); repeat '(' "$n"; printf 1; repeat ')' "$n"; echo; echo 1 >&3; }
write_calls() {
    local n=$(( bytes / 6 ))
    repeat 'reci(' "$n"; printf 2; repeat ')' "$n"; echo
    if (( n % 2 == 0 )); then echo 2 >&3; else echo 0.5 >&3; fi
}

# Peak resident set of one run in KiB; the value printed must be the expected one.
peak_kib() {
    local input="$1" expected="$2"
    /usr/bin/time -v -o "$work/time.txt" "$eval_program" < "$input" > "$work/out.txt"
    if [ "$(cat "$work/out.txt")" != "$expected" ]; then
        echo "peak-memory: $(basename "$input"): printed $(head -c 200 "$work/out.txt"), expected $expected" >&2
        return 1
    fi
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt"
}

echo 1 > "$work/one.txt"
baseline="$(peak_kib "$work/one.txt" 1)"

echo "### Peak memory of pelnix-eval on one large expression"
echo
echo "Maximum resident set size from /usr/bin/time -v; pelnix-eval on \"1\" alone: ${baseline} KiB."
echo
echo "| shape | input | peak | peak ÷ input |"
echo "|---|--:|--:|--:|"
worst=0
worst_shape=""
for shape in flat groups deep calls; do
    "write_$shape" > "$work/$shape.txt" 3> "$work/$shape.expected"
    size="$(stat -c %s "$work/$shape.txt")"
    if peak="$(peak_kib "$work/$shape.txt" "$(cat "$work/$shape.expected")")"; then
        ratio="$(awk -v p="$peak" -v s="$size" 'BEGIN { printf "%.2f", p * 1024 / s }')"
        printf '| %s | %.1f MB | %.1f MB | %s |\n' "$shape" "$(awk -v s="$size" 'BEGIN { print s / 1e6 }')" \
            "$(awk -v p="$peak" 'BEGIN { print p * 1024 / 1e6 }')" "$ratio"
        if awk -v r="$ratio" -v w="$worst" 'BEGIN { exit !(r > w) }'; then worst="$ratio"; worst_shape="$shape"; fi
    else
        printf '| %s | %.1f MB | failed | — |\n' "$shape" "$(awk -v s="$size" 'BEGIN { print s / 1e6 }')"
        worst_shape="failed"
    fi
    rm -f "$work/$shape.txt"
done
echo

if [ -n "$targets" ]; then
    . "$(dirname "$0")/verdict.sh"
    if [ "$worst_shape" = "failed" ]; then figure=""; else figure="$worst"; fi
    printf 'Peak memory ÷ input, 10 MB expression, largest\t%s (%s)\tat most %s\t%s\n' \
        "$worst" "$worst_shape" "$limit" "$(verdict "$figure" "$limit")" >> "$targets"
fi
