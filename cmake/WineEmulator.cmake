# Writes SCRIPT, which runs a Windows program under Wine in the build's own
# prefix, with the DLL folders it needs on Wine's PATH: the compiler's
# run-time DLLs and every bin/ folder of the search roots (Qt for Windows).
function(pelnix_wine_emulator script)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                  OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(runtime "${libgcc}" DIRECTORY)
  set(folders "${runtime}")
  foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
    foreach(dlls IN ITEMS "${root}/lib" "${root}/bin")
      if(EXISTS "${dlls}")
        list(APPEND folders "${dlls}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  # Wine sees the host's / as drive Z:.
  set(wine_path "")
  foreach(folder IN LISTS folders)
    file(REAL_PATH "${folder}" folder)
    string(REPLACE "/" "\\" folder "${folder}")
    string(APPEND wine_path "Z:${folder};")
  endforeach()
  file(CONFIGURE OUTPUT "${script}" @ONLY CONTENT [=[#!/bin/sh
# Made by CMake: runs a Windows program of this build under Wine.
export WINEPREFIX="@CMAKE_BINARY_DIR@/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPATH='@wine_path@'"${WINEPATH:-}"
exec "@PELNIX_WINE64@" "$@"
]=])
  file(CHMOD "${script}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
endfunction()
