#!/usr/bin/env bash
# Makes the Windows installer (NSIS) and a portable .zip of the same files
# from a MinGW-w64 build with the window: the two programs, Qt's DLLs, the
# windows platform and style plugins, Qt's Chinese translation, the compiler's
# run-time DLLs and a qt.conf that points Qt at them. Prints their paths last.
#   packaging/windows/build.sh [BUILD_FOLDER]     (default build/windows-ui)
set -euo pipefail
# A folder given is taken from where the command runs, relative or absolute.
build="$(realpath -m "${1:-$(dirname "$0")/../../build/windows-ui}")"
cd "$(dirname "$0")/../.."
top="$(pwd)"
qt="$(bash scripts/build-qt-windows.sh --print-prefix)"
[ -f "$qt/.complete" ] || { echo "no Qt for Windows; scripts/build-qt-windows.sh builds it" >&2; exit 1; }
[ -f "$build/ui/pelnix.exe" ] || { echo "no $build/ui/pelnix.exe: build the window for Windows first" >&2; exit 1; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
copyright="$(sed -n 's/^set(PELNIX_COPYRIGHT "\(.*\)")$/\1/p' CMakeLists.txt)"

out="$build/package"
stage="$out/Pelnix"
rm -rf "$out"
mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" "$stage/translations"
strip_copy() { x86_64-w64-mingw32-strip -o "$2" "$1"; }
strip_copy "$build/ui/pelnix.exe" "$stage/pelnix.exe"
strip_copy "$build/cli/pelnix-eval.exe" "$stage/pelnix-eval.exe"
for module in Core Gui Widgets; do strip_copy "$qt/bin/Qt6$module.dll" "$stage/Qt6$module.dll"; done
strip_copy "$qt/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/qwindows.dll"
strip_copy "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/qwindowsvistastyle.dll"
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
for dll in "$runtime/libgcc_s_seh-1.dll" "$runtime/libstdc++-6.dll" \
  /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll; do
  cp "$dll" "$stage/"
done
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$stage/translations/"
# Qt finds its plugins and translations beside the programs.
printf '[Paths]\r\nPrefix = .\r\n' > "$stage/qt.conf"

# The uninstaller deletes exactly the files installed.
files="$out/files.nsh"
(
  cd "$stage"
  find . -type f | sort | sed 's|^\./||; s|/|\\|g' | awk '{ printf "  Delete \"$INSTDIR\\%s\"\n", $0 }'
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g' | awk '{ printf "  RMDir \"$INSTDIR\\%s\"\n", $0 }'
) > "$files"

setup="$out/Pelnix-$version-setup.exe"
makensis -V2 -DSTAGE="$stage" -DFILES="$files" -DVERSION="$version" \
  -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DOUTFILE="$setup" \
  -DICON="$top/resources/pelnix.ico" -DCOPYRIGHT="$copyright" packaging/windows/pelnix.nsi
zip_file="$out/Pelnix-$version-windows-x64.zip"
(cd "$out" && zip -qr "$zip_file" Pelnix)
echo "$setup"
echo "$zip_file"
