#!/usr/bin/env bash
# The native build with every CTest test: engine, pelnix-eval and the windows
# (on Qt's offscreen platform, with settings in a temporary folder).
source "$(dirname "$0")/lib.sh"
bash scripts/install-deps.sh window eval unit
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j"$jobs"
QT_QPA_PLATFORM=offscreen run_ctest --test-dir build/test --output-on-failure -j"$jobs"
