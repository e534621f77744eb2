#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) through CMake and runs each on a copy of its
# seed corpus, sharing SECONDS seconds (default 60) among them. Any crash,
# leak, timeout or sanitizer report fails the run; the input that caused it is
# kept in build/fuzz/findings/<target>/.
#
#   fuzz/run.sh [SECONDS]
# Environment: PELNIX_FUZZ_BUILD (build folder, default build/fuzz),
# PELNIX_FUZZ_JOBS (build jobs, default 2).
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/.."
build="${PELNIX_FUZZ_BUILD:-build/fuzz}"
targets=(calculate eval number-text)

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELNIX_FUZZ=ON -DPELNIX_UI=OFF -DPELNIX_TESTS=OFF > /dev/null
cmake --build "$build" -j"${PELNIX_FUZZ_JOBS:-2}" --target "${targets[@]/%/-fuzzer}"

share=$(( seconds / ${#targets[@]} ))
if [ "$share" -lt 1 ]; then share=1; fi
for target in "${targets[@]}"; do
  findings="$build/findings/$target"
  corpus="$(mktemp -d)"
  mkdir -p "$findings"
  cp fuzz/corpus/"$target"/* "$corpus/"
  echo "== $target: $share s"
  status=0
  "$build/fuzz/$target-fuzzer" "$corpus" -max_total_time="$share" -max_len=8192 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" || status=$?
  rm -rf "$corpus"
  if [ "$status" -ne 0 ]; then
    echo "fuzz target $target failed; its input is in $findings/" >&2
    exit "$status"
  fi
done
