#!/usr/bin/env bash
# Installs what is missing, builds Pelnix and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPELNIX_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/ui/pelnix "$@"
