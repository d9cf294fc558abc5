#!/bin/sh
# Configures and builds into the given folder (default: build).
set -e
B="${1:-build}"
cd "$(dirname "$0")/.."
cmake -S . -B "$B" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$B"
