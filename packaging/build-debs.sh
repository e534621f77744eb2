#!/usr/bin/env bash
# Builds the Debian packages as Debian builds its own: with the compiler and
# linker flags of dpkg-buildflags (hardening included) and no build type of
# CMake's own, then one cpack run for both packages. Two builds of one commit
# give the same bytes, whatever their folders, time, user and umask: the file
# times come from SOURCE_DATE_EPOCH (the commit's time unless set), and no
# folder of the build machine reaches the programs.
#   packaging/build-debs.sh [BUILD_FOLDER [CMAKE_OPTION]...]
# The packages land in BUILD_FOLDER (build/debs by default); further options go
# to cmake, -DPELNIX_UI=OFF making pelnix-eval alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/debs}"
shift || true
source packaging/reproducible-env.sh
# Every object compiled here and now: ccache can hand back an object compiled
# from the same code in another folder, whose debug information (and so the
# build ID) names other paths.
export CCACHE_DISABLE=1

flag() { DEB_BUILD_MAINT_OPTIONS="hardening=+all" dpkg-buildflags --get "$1"; }
# CMake has no CPPFLAGS of its own: the fortify level goes with the compiler
# flags. Only what the packages hold is built: cpack's installation does not
# build everything first.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DPELNIX_TESTS=OFF -DPELNIX_REPRODUCIBLE=ON \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target pelnix_package_contents
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
