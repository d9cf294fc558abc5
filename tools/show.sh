#!/bin/sh
# Installs what is missing, builds, and opens the test host with the library. With a display
# the host opens there; without one it runs under Xvfb and a screenshot is saved to
# build/testhost.png after a few seconds.
set -e
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh build
B=$(pwd)/build
export WINEPREFIX="$B/wineprefix"
if [ -n "$DISPLAY" ]; then
  tools/wine-up.sh
  cd "$B/out" && exec "$(dirname "$0")/../tools/wine-emulator.sh" testhost.exe
fi
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
  "$0/tools/wine-up.sh" || exit 1
  cd "$1/out"
  "$0/tools/wine-emulator.sh" testhost.exe &
  sleep "${SHOW_SECONDS:-6}"
  import -window root "$1/testhost.png"
  "$0/tools/wine-down.sh"' "$(pwd)" "$B"
echo "Screenshot: $B/testhost.png"
