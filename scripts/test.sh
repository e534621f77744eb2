#!/usr/bin/env bash
# Installs what is missing, builds Pelnix and runs every test: the whole suite,
# the engine and evaluator tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Debian packages under Debian's checks, and a
# fuzzing run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"

echo "== Build and test"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j"$jobs"

echo "== SoftExtended against the x87"
bash check/run.sh 1000000

echo "== Engine and evaluator tests with sanitizers"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DPELNIX_UI=OFF -DPELNIX_SANITIZE=ON
cmake --build build/sanitize -j"$jobs"
ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

bash packaging/check.sh

bash scripts/test-other-processors.sh

if [ -x fuzz/run.sh ] || [ -f fuzz/run.sh ]; then
  echo "== Fuzzing"
  bash fuzz/run.sh "${PELNIX_FUZZ_SECONDS:-60}"
fi
