#!/usr/bin/env bash
# Builds the Calculate fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for SECONDS seconds on a copy of the
# seed corpus. Any crash, leak, timeout or sanitizer report fails the run;
# the input that caused it is kept in build/fuzz/findings/.
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/.."
out=build/fuzz
mkdir -p "$out/objects" "$out/findings"

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -Wall -Wextra
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Iengine)
sources=(engine/*.cpp fuzz/CalculateFuzzer.cpp)
objects=()
for source in "${sources[@]}"; do
  object="$out/objects/$(basename "${source%.cpp}").o"
  # Rebuilt when the source or any engine header is newer.
  if [ ! -f "$object" ] || [ -n "$(find "$source" engine -name '*.h' -newer "$object" -print -quit)" ] \
     || [ "$source" -nt "$object" ]; then
    clang++ "${flags[@]}" -c "$source" -o "$object"
  fi
  objects+=("$object")
done
clang++ "${flags[@]}" "${objects[@]}" -o "$out/calculate-fuzzer"

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus/"
"$out/calculate-fuzzer" "$corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/findings/"
