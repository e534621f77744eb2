#!/usr/bin/env bash
# Builds what the Windows packages hold, and nothing else (no tests), then the
# installer and the .zip (packaging/windows/build.sh), whose paths it prints.
#   packaging/windows/release.sh [BUILD_FOLDER]     (default build/windows-release)
set -euo pipefail
build="$(realpath -m "${1:-$(dirname "$0")/../../build/windows-release}")"
cd "$(dirname "$0")/../.."
source packaging/reproducible-env.sh
bash packaging/windows/configure.sh "$build" -DPELNIX_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target pelnix pelnix-eval >&2
bash packaging/windows/build.sh "$build"
