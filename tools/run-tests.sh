#!/bin/sh
# Runs ctest in a built folder under one Xvfb display with a warm Wine server; every Wine
# process of the run, reg.exe included, uses that display. TAVRIX_DPI=144 runs it in a prefix
# of its own whose display is 144 dpi (screenshots then land in build/shots-144).
B=$(cd "$1" && pwd); shift
T=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$B/wineprefix${TAVRIX_DPI:+-$TAVRIX_DPI}}"
[ -n "$TAVRIX_DPI" ] && export TAVRIX_DESKTOP="${TAVRIX_DESKTOP:-1920x1440}"
start=$(date +%s)
if [ -n "$XVFB_SERVERNUM" ]; then XV="-n $XVFB_SERVERNUM"; else XV="-a"; fi
xvfb-run $XV -s "-screen 0 1920x1440x24 -nolisten tcp" sh -c '
  "$0/wine-up.sh" || exit 1
  cd "$1" && shift && ctest "$@"; rc=$?
  "$0/wine-down.sh"; exit $rc' "$T" "$B" "$@"
rc=$?
echo "Test suite time: $(( $(date +%s) - start )) s"
exit $rc
