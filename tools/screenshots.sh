#!/bin/sh
# Runs the tests and turns the pictures of real dialogs they take (build/shots/*.bmp) into
# PNG files in build/screenshots.
set -e
cd "$(dirname "$0")/.."
tools/build.sh build >/dev/null
tools/run-tests.sh build >/dev/null || true
mkdir -p build/screenshots
for f in build/shots/*.bmp; do
  [ -f "$f" ] && /usr/bin/convert "$f" "build/screenshots/$(basename "${f%.bmp}").png"
done
ls build/screenshots
