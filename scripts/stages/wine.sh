# Wine for the Windows stage and the installer check (sourced): quiet, with
# the compiler's run-time DLLs on the PATH of the programs it starts.
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Uses the 64-bit prefix FOLDER, made on first use (the build's CMake runs its
# tests in BUILD/wineprefix).
wine_prefix() {
  export WINEPREFIX="$(realpath -m "$1")"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init > /dev/null 2>&1
    wineserver --wait
  fi
}

# One server for the prefix until the script ends: each test program then
# starts in a moment instead of bringing up a server of its own.
wine_keep_server() {
  wineserver --persistent
  trap 'wineserver --kill 2>/dev/null || true' EXIT
}

# Adds a host folder to the PATH of the programs Wine starts.
wine_path_add() {
  local folder
  folder="$(winepath --windows "$1" 2>/dev/null)"
  export WINEPATH="${WINEPATH:+$WINEPATH;}$folder"
}

wine_runtime_path() {
  wine_path_add "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
  wine_path_add /usr/x86_64-w64-mingw32/lib
}
