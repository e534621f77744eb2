#!/usr/bin/env bash
# Configures the MinGW-w64 build of Pelnix for Windows with the window, Qt for
# Windows coming from its cache (scripts/build-qt-windows.sh), its tools from
# the host's Qt. No folder of the build machine reaches the programs.
#   packaging/windows/configure.sh BUILD_FOLDER [CMAKE_OPTION...]
set -euo pipefail
build="$(realpath -m "$1")"
shift
cd "$(dirname "$0")/../.."
qt="$(bash scripts/build-qt-windows.sh --print-prefix)"
[ -f "$qt/.complete" ] || { echo "no Qt for Windows; scripts/build-qt-windows.sh builds it" >&2; exit 1; }
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELNIX_REPRODUCIBLE=ON -DCMAKE_FIND_ROOT_PATH="$qt" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" "$@" > /dev/null
