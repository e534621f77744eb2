#!/usr/bin/env bash
# Installs what is missing, builds Pelnix and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh window
# The window's set brings Debian's g++-12 without the c++ and g++ names that
# CMake looks for.
command -v c++ > /dev/null || export CXX="${CXX:-g++-12}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPELNIX_TESTS=OFF -DPELNIX_EVAL=OFF
cmake --build build/release -j"$(nproc)" --target pelnix
exec build/release/ui/pelnix "$@"
