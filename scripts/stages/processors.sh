#!/usr/bin/env bash
# Runs the engine's tests where the extended type is computed in software:
# an x86 build with PELNIX_SOFT_EXTENDED=ON (engine and pelnix-eval tests),
# and a cross build for arm64 whose engine and pelnix-eval tests run under
# qemu-aarch64.
source "$(dirname "$0")/lib.sh"
bash scripts/install-deps.sh window eval unit processors

echo "== Engine and evaluator tests, software extended type"
cmake -S . -B build/soft-extended -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELNIX_UI=OFF -DPELNIX_SOFT_EXTENDED=ON > /dev/null
cmake --build build/soft-extended -j"$jobs"
run_ctest --test-dir build/soft-extended --output-on-failure -j"$jobs"

echo "== Engine and evaluator tests for arm64 under qemu-aarch64"
cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DPELNIX_UI=OFF > /dev/null
mapfile -t engine_tests < <(for f in tests/engine/*Test.cpp; do basename "${f%.cpp}"; done)
cmake --build build/arm64 -j"$jobs" --target "${engine_tests[@]}" PelnixEvalTest PelnixEvalPartsTest
run_ctest --test-dir build/arm64 --output-on-failure -j"$jobs" -E "_NOT_BUILT"

echo "== pelnix-eval's output lines: native, software and arm64 builds"
# The test command's native build when there is one, else one of its own.
native=build/test
if [ ! -f "$native/CMakeCache.txt" ]; then
  native=build/native-eval
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELNIX_UI=OFF -DPELNIX_TESTS=OFF > /dev/null
fi
cmake --build "$native" -j"$jobs" --target pelnix-eval
bash check/compare-builds.sh "$native/cli/pelnix-eval" build/soft-extended/cli/pelnix-eval \
  "qemu-aarch64 -L /usr/aarch64-linux-gnu build/arm64/cli/pelnix-eval"
