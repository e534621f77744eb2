# Cross build for 64-bit Windows with Debian's MinGW-w64, the posix thread
# model (g++-mingw-w64-x86-64-posix), which std::thread and std::mutex need.
# The tests run under wine64.
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake -DPELNIX_UI=OFF
# With the window, Qt for Windows comes from scripts/build-qt-windows.sh:
#   ... -DCMAKE_PREFIX_PATH="$(bash scripts/build-qt-windows.sh --print-prefix)" -DQT_HOST_PATH=/usr
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The MinGW root, and any prefix given (Qt for Windows), are searched for
# the target's libraries and packages; programs come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
