# Wine for the Windows stage (sourced): a 64-bit prefix of the build's own,
# made once, quiet, with the compiler's run-time DLLs on its PATH.
export WINEPREFIX="$PWD/build/wine"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init > /dev/null 2>&1
  wineserver --wait
fi

# Adds a host folder to the PATH of the programs Wine starts.
wine_path_add() {
  local folder
  folder="$(winepath --windows "$1" 2>/dev/null)"
  export WINEPATH="${WINEPATH:+$WINEPATH;}$folder"
}
wine_path_add "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
wine_path_add /usr/x86_64-w64-mingw32/lib
