#!/bin/sh
# Runs the tests that photograph real dialogs and turns their pictures into PNG files in
# build/screenshots: the framework's test dialog (light, very dark, 150 %) and the Find
# dialog in its four modes.
set -e
cd "$(dirname "$0")/.."
tools/build.sh build >/dev/null
tools/run-tests.sh build -R 'test_framework|test_e2e' >/dev/null
mkdir -p build/screenshots
for f in build/fw_dialog_*.bmp build/out/find_mode_*.bmp; do
  [ -f "$f" ] && /usr/bin/convert "$f" "build/screenshots/$(basename "${f%.bmp}").png"
done
ls build/screenshots
