#!/bin/sh
# tools/run-exe.sh PROGRAM [ARG...]: runs a program of build/out under one Xvfb display
# (XVFB_SERVERNUM, else a free one) with a warm Wine server in the build's prefix; its exit code.
B=$(cd "$(dirname "$0")/.." && pwd)/build
export WINEPREFIX="${WINEPREFIX:-$B/wineprefix}"
if [ -n "$XVFB_SERVERNUM" ]; then XV="-n $XVFB_SERVERNUM"; else XV="-a"; fi
exec xvfb-run $XV -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
  T=$0; B=$1; shift
  "$T/wine-up.sh" || exit 1
  cd "$B/out"
  "$T/wine-emulator.sh" "$@"; rc=$?
  "$T/wine-down.sh"; exit $rc' "$(cd "$(dirname "$0")" && pwd)" "$B" "$@"
