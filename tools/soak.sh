#!/bin/sh
# tools/soak.sh [options] [cycles] [entry...]: builds, then opens and closes every dialog of the
# soak entries (or those whose names contain one of the words) through the library's exports,
# cycles times after a warm-up (default 30), and prints what GDI objects, USER objects, kernel
# handles and heap blocks grew by, beside what bare Wine dialogs of the same templates keep.
# Fails when the library keeps anything. Options: --warmup N, --each, --blocks N (soak.exe).
set -e
cd "$(dirname "$0")/.."
tools/build.sh build >/dev/null
exec tools/run-exe.sh soak.exe "$@"
