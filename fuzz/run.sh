#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) through CMake and runs each on a copy of its
# seed corpus, sharing SECONDS seconds (default 60) among them. Any crash,
# leak, timeout or sanitizer report fails the run; the input that caused it is
# kept in build/fuzz/findings/<target>/.
#
#   fuzz/run.sh [SECONDS]
# Environment: PELNIX_FUZZ_TARGETS (the targets, default "calculate eval
# number-text"), and those of fuzz/common.sh.
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/.."
source fuzz/common.sh
if [ -n "${PELNIX_FUZZ_TARGETS:-}" ]; then read -r -a fuzz_targets <<< "$PELNIX_FUZZ_TARGETS"; fi

build_fuzz_targets "${fuzz_targets[@]}"

share=$(( seconds / ${#fuzz_targets[@]} ))
if [ "$share" -lt 1 ]; then share=1; fi
for target in "${fuzz_targets[@]}"; do
  findings="$fuzz_build/findings/$target"
  corpus="$(mktemp -d)"
  mkdir -p "$findings"
  cp fuzz/corpus/"$target"/* "$corpus/"
  echo "== $target: $share s"
  status=0
  "$fuzz_build/fuzz/$target-fuzzer" "$corpus" -max_total_time="$share" "${fuzz_options[@]}" $(fuzz_target_options "$target") \
    -print_final_stats=1 -artifact_prefix="$findings/" || status=$?
  rm -rf "$corpus"
  if [ "$status" -ne 0 ]; then
    echo "fuzz target $target failed; its input is in $findings/" >&2
    exit "$status"
  fi
done
