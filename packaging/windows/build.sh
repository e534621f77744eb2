#!/usr/bin/env bash
# Makes the Windows installer (NSIS) and a portable .zip of the same files
# from a MinGW-w64 build with the window: the two programs, Qt's DLLs, the
# windows platform and style plugins, Qt's Chinese translation, the compiler's
# run-time DLLs and a qt.conf that points Qt at them. Prints their paths last.
# Two builds of one commit with the same Qt give the same bytes: the PE time
# stamps and every file time come from SOURCE_DATE_EPOCH (the commit's time
# unless set), and the files go in in one order with fixed permissions.
#   packaging/windows/build.sh [BUILD_FOLDER]     (default build/windows-ui)
set -euo pipefail
# A folder given is taken from where the command runs, relative or absolute.
build="$(realpath -m "${1:-$(dirname "$0")/../../build/windows-ui}")"
cd "$(dirname "$0")/../.."
top="$(pwd)"
# The strip below writes this time into each program's PE header.
source packaging/reproducible-env.sh
# One order of names and one time zone (the zip holds local times) for every
# build; UTF-8 for the notice line handed to makensis.
export LC_ALL=C.UTF-8 TZ=UTC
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

# The installer and the zip keep each file's time, and the zip its
# permissions: the same for every build, whatever its umask.
find "$stage" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
find "$stage" -exec touch --date="@$SOURCE_DATE_EPOCH" {} +

# The installer puts the files in one by one in the order of their names (not
# in the order the file system lists them); the uninstaller deletes exactly
# those.
installs="$out/install.nsh"
files="$out/files.nsh"
(
  cd "$stage"
  find . -type f | sed 's|^\./||' | sort | while read -r path; do
    folder="$(dirname "$path")"
    if [ "$folder" = . ]; then folder=""; else folder="\\${folder//\//\\}"; fi
    printf '  SetOutPath "$INSTDIR%s"\n  File "%s/%s"\n' "$folder" "$stage" "$path"
  done
  echo '  SetOutPath "$INSTDIR"'
) > "$installs"
(
  cd "$stage"
  find . -type f | sort | sed 's|^\./||; s|/|\\|g' | awk '{ printf "  Delete \"$INSTDIR\\%s\"\n", $0 }'
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g' | awk '{ printf "  RMDir \"$INSTDIR\\%s\"\n", $0 }'
) > "$files"
# The installed size from the files' own sizes, not from the blocks that this
# file system gives them.
size_kb="$(find "$stage" -type f -printf '%s\n' | awk '{ kb += int(($1 + 1023) / 1024) } END { print kb }')"

setup="$out/Pelnix-$version-setup.exe"
makensis -V2 -DINSTALLS="$installs" -DFILES="$files" -DVERSION="$version" \
  -DSIZE_KB="$size_kb" -DOUTFILE="$setup" \
  -DICON="$top/resources/pelnix.ico" -DCOPYRIGHT="$copyright" packaging/windows/pelnix.nsi
# The zip holds no owners or extra time fields (-X), its entries in the order
# of their names; its times are in UTC.
zip_file="$out/Pelnix-$version-windows-x64.zip"
(cd "$out" && find Pelnix | sort | zip -qX "$zip_file" -@)
echo "$setup"
echo "$zip_file"
