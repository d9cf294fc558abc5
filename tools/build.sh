#!/bin/sh
# Configures and builds into the given folder (default: build). The toolchain file is given
# only when the folder is configured the first time: CMake keeps it in its cache and warns
# about a toolchain file passed again on a reconfigure.
set -e
B="${1:-build}"
cd "$(dirname "$0")/.."
if [ -f "$B/CMakeCache.txt" ]; then
  cmake -S . -B "$B" >/dev/null
else
  cmake -S . -B "$B" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$B"
