#!/usr/bin/env bash
# Every test, the window's included (offscreen), under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer. Leaks of Qt and the system
# libraries are suppressed by tests/sanitizer/leak-suppressions.txt, each
# with its reason; a leak of our own code fails its test.
source "$(dirname "$0")/lib.sh"
bash scripts/install-deps.sh window eval unit sanitize
# The test programs run at build time too, to list their tests.
export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/sanitizer/leak-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DPELNIX_UI=ON -DPELNIX_SANITIZE=ON
cmake --build build/sanitize -j"$jobs"
run_ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
