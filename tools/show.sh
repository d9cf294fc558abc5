#!/bin/sh
# Installs what is missing, builds, and shows the library at work in the test host: the Find
# dialog opens over the host's view and finds the word "$SHOW_WORD" (default fox) there, which
# the view selects; the dialog moves off the match when it covers it.
#  - With a display ($DISPLAY that answers) the host opens there for you to go on using; the
#    command ends when you close it.
#  - Without one it runs under Xvfb, waits until the match is on the screen (at most
#    $SHOW_SECONDS, default 60), saves the screen to build/testhost.png and prints the host's
#    status bar line.
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)
tools/setup.sh
tools/build.sh build
B="$ROOT/build"
# A prefix of its own: a test run of the same build, on another display, is never disturbed.
export WINEPREFIX="$B/wineprefix-show"
WORD="${SHOW_WORD:-fox}"
WAIT="${SHOW_SECONDS:-60}"

if [ -n "$DISPLAY" ]; then
  if xwd -root -silent >/dev/null 2>&1; then
    tools/wine-up.sh
    rc=0
    (cd "$B/out" && "$ROOT/tools/wine-emulator.sh" testhost.exe --show-find "$WORD") || rc=$?
    tools/wine-down.sh
    exit $rc
  fi
  echo "The display $DISPLAY does not answer; showing under Xvfb instead."
fi

READY="$B/show-ready.txt"
SHOT="$B/testhost.png"
rm -f "$READY" "$SHOT"
if [ -n "$XVFB_SERVERNUM" ]; then XV="-n $XVFB_SERVERNUM"; else XV="-a"; fi
rc=0
xvfb-run $XV -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
  ROOT=$0; B=$1; WORD=$2; WAIT=$3; READY=$4; SHOT=$5
  "$ROOT/tools/wine-up.sh" || exit 1
  cd "$B/out"
  "$ROOT/tools/wine-emulator.sh" testhost.exe --show-find "$WORD" --ready "Z:$READY" </dev/null >/dev/null 2>&1 &
  ticks=0
  while [ ! -s "$READY" ] && [ $ticks -lt $((WAIT * 10)) ]; do sleep 0.1; ticks=$((ticks + 1)); done
  [ -s "$READY" ] && ok=0 || ok=1
  import -window root "$SHOT" || ok=1
  "$ROOT/tools/wine-down.sh"
  exit $ok' "$ROOT" "$B" "$WORD" "$WAIT" "$READY" "$SHOT" || rc=$?
if [ $rc -ne 0 ]; then
  echo "The test host did not show the match within $WAIT s (SHOW_SECONDS); screenshot, if any: $SHOT" >&2
  exit $rc
fi
echo "Status bar: $(cat "$READY")"
echo "Screenshot: $SHOT"
