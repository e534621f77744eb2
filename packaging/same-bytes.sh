#!/usr/bin/env bash
# Compares the packages of two builds byte for byte: prints each name with its
# SHA-256, and for each that differs, diffoscope's report of what differs
# inside it (archives unpacked, programs disassembled). Fails when any
# differs or is missing.
#   packaging/same-bytes.sh FIRST_FOLDER SECOND_FOLDER NAME...
set -euo pipefail
first="$1"
second="$2"
shift 2
different=()
for name in "$@"; do
  for folder in "$first" "$second"; do
    [ -f "$folder/$name" ] || { echo "no $folder/$name" >&2; exit 1; }
  done
  sum="$(sha256sum < "$first/$name" | cut -d' ' -f1)"
  if cmp -s "$first/$name" "$second/$name"; then
    echo "same     $sum  $name"
  else
    echo "DIFFERS  $sum  $name  (second: $(sha256sum < "$second/$name" | cut -d' ' -f1))"
    different+=("$name")
  fi
done
[ "${#different[@]}" -eq 0 ] && exit 0

for name in "${different[@]}"; do
  echo
  echo "######## $name: what differs between the two builds"
  if command -v diffoscope > /dev/null; then
    # The whole report lies beside the second build's package; its start is
    # shown (a difference in compressed data fills megabytes with hex). The
    # exit status is 1 when diffoscope found a difference, which is known here.
    report="$second/$name.diffoscope.txt"
    diffoscope --text "$report" --text-color never --no-progress "$first/$name" "$second/$name" || [ $? -eq 1 ]
    head -300 "$report"
    lines="$(wc -l < "$report")"
    [ "$lines" -le 300 ] || echo "... $((lines - 300)) lines more in $report"
  else
    echo "(diffoscope is not installed: the first differing bytes)"
    cmp -l "$first/$name" "$second/$name" | head -20 || true
  fi
done
exit 1
