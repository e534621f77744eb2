#!/usr/bin/env bash
# The MinGW-w64 build under Wine (wine64, in a prefix of the build's own):
# the engine and pelnix-eval tests, and pelnix-eval's lines against the Linux
# build's; with Qt for Windows in its cache, also the window tests on the
# offscreen platform, the installer installed, run and uninstalled, and the
# installer and zip built once more elsewhere, which must give the same bytes.
source "$(dirname "$0")/lib.sh"
source scripts/stages/reproducible.sh
bash scripts/install-deps.sh window eval windows
source scripts/stages/wine.sh
# The builds here and elsewhere take their file times from the same moment
# (the second one is no git checkout).
source packaging/reproducible-env.sh

qt="$(bash scripts/build-qt-windows.sh --print-prefix)"
if [ -f "$qt/.complete" ]; then
  echo "== Pelnix for Windows with Qt from $qt"
  build=build/windows-ui
  bash packaging/windows/configure.sh "$build"
  qt_bin="$qt/bin"
else
  echo "== The engine and pelnix-eval for Windows (no Qt for Windows in the cache)"
  build=build/windows
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELNIX_UI=OFF > /dev/null
  stage_note "window steps skipped: no Qt for Windows; scripts/build-qt-windows.sh builds it (about 40 min)"
fi
wine_prefix "$build/wineprefix"
wine_keep_server
wine_runtime_path
[ -z "${qt_bin:-}" ] || wine_path_add "$qt_bin"
cmake --build "$build" -j"$jobs"
QT_QPA_PLATFORM=offscreen run_ctest --test-dir "$build" --output-on-failure -j"$jobs"

if [ "$build" = build/windows-ui ]; then
  # Offscreen, Wine offers no face for 宋体 and those tests skip: the list
  # items are drawn once more by Windows' own font engine, on Wine's windows
  # platform in a display of their own, where the stand-in face is found.
  echo "== The list items drawn by Windows, on Wine's windows platform"
  wineserver --kill
  wineserver --wait
  drawn="$(mktemp)"
  drawn_status=0
  xvfb-run -a -s "-screen 0 1280x900x24" "$build/wine-run" "$build/tests/ui/ListItemDrawingTest.exe" \
    -platform windows 2>&1 | tee "$drawn" || drawn_status=$?
  stage_count "$(grep -oE '^\[==========\] [0-9]+ tests' "$drawn" | grep -oE '[0-9]+' || echo 0)"
  if [ "$drawn_status" -ne 0 ] || grep -q '^\[  SKIPPED \]' "$drawn"; then
    stage_note "failed: the list items on Wine's windows platform"
    [ -z "${PELNIX_STAGE_FAILURES:-}" ] || grep -A8 'Failure\|Skipped' "$drawn" >> "$PELNIX_STAGE_FAILURES"
    exit 1
  fi
  rm -f "$drawn"
  wine_keep_server
fi

echo "== pelnix-eval's lines: Linux and Windows"
native=build/native-eval
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELNIX_UI=OFF -DPELNIX_TESTS=OFF > /dev/null
cmake --build "$native" -j"$jobs" --target pelnix-eval
bash check/compare-builds.sh "$native/cli/pelnix-eval" "wine $build/cli/pelnix-eval.exe"

echo "== pelnix-eval in a pipe from cmd, whose lines end with CR LF"
piped="$(wine cmd /c "echo 1+1| $(winepath --windows "$build/cli/pelnix-eval.exe")" 2>&1 | tr -d '\r')"
stage_count 1
if [ "$piped" != 2 ]; then
  echo "cmd /c \"echo 1+1| pelnix-eval.exe\" printed: $piped"
  stage_note "failed: pelnix-eval in a pipe from cmd"
  exit 1
fi

if [ "$build" = build/windows-ui ]; then
  echo "== The installer: install, run and uninstall, silently"
  made="$(bash packaging/windows/build.sh "$build")"
  bash packaging/windows/check.sh "$(head -1 <<<"$made")"

  echo "== The installer and zip built again elsewhere: the same bytes"
  again="$(pwd)/build/windows-again"
  bash packaging/rebuild-elsewhere.sh "$again" bash packaging/windows/release.sh "$again/build" > /dev/null
  mapfile -t packages < <(xargs -n1 basename <<<"$made")
  stage_count "${#packages[@]}"
  compare_builds "$build/package" "$again/build/package" "${packages[@]}"
fi
