#!/bin/sh
# Runs the tests at 96 and at a real 144 dpi and turns the pictures of real dialogs they take
# (build/shots*/*.bmp) into PNG files in build/screenshots (names ending in -144 for 144 dpi).
# Arguments are passed to ctest (for example -R test_search to shoot one area).
set -e
cd "$(dirname "$0")/.."
tools/build.sh build >/dev/null
tools/run-tests.sh build "$@" >/dev/null || true
TAVRIX_DPI=144 tools/run-tests.sh build "$@" >/dev/null || true
mkdir -p build/screenshots
for f in build/shots/*.bmp; do
  [ -f "$f" ] && /usr/bin/convert "$f" "build/screenshots/$(basename "${f%.bmp}").png"
done
for f in build/shots-144/*.bmp; do
  [ -f "$f" ] && /usr/bin/convert "$f" "build/screenshots/$(basename "${f%.bmp}")-144.png"
done
ls build/screenshots
