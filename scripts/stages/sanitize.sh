#!/usr/bin/env bash
# The engine and pelnix-eval tests under AddressSanitizer and
# UndefinedBehaviorSanitizer.
source "$(dirname "$0")/lib.sh"
bash scripts/install-deps.sh window eval unit sanitize
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DPELNIX_UI=OFF -DPELNIX_SANITIZE=ON
cmake --build build/sanitize -j"$jobs"
run_ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
