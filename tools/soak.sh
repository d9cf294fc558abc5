#!/bin/sh
# tools/soak.sh [cycles] [entry...]: builds, then opens and closes every dialog of the soak
# entries through the library's exports under Xvfb and Wine, and prints the growth of GDI
# objects, USER objects, kernel handles and heap blocks after the warm-up. Fails on growth.
set -e
cd "$(dirname "$0")/.."
tools/build.sh build >/dev/null
B=$(pwd)/build
export WINEPREFIX="$B/wineprefix"
if [ -n "$XVFB_SERVERNUM" ]; then XV="-n $XVFB_SERVERNUM"; else XV="-a"; fi
xvfb-run $XV -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
  T=$0; B=$1; shift
  "$T/wine-up.sh" || exit 1
  cd "$B/out"
  "$T/wine-emulator.sh" soak.exe "$@"; rc=$?
  "$T/wine-down.sh"; exit $rc' "$(pwd)/tools" "$B" "$@"
