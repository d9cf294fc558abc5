#!/bin/sh
# Builds and runs the benchmark programs (all, or the ones named) under Xvfb and Wine.
set -e
cd "$(dirname "$0")/.."
tools/build.sh build >/dev/null
B=$(pwd)/build
export WINEPREFIX="$B/wineprefix"
names="$*"
[ -n "$names" ] || names=$(cd bench && ls *.cpp | sed 's/\.cpp$//')
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
  T=$0; B=$1; shift
  "$T/wine-up.sh" || exit 1
  cd "$B/out"
  for n in "$@"; do echo "== $n"; "$T/wine-emulator.sh" "$n.exe"; done
  "$T/wine-down.sh"' "$(pwd)/tools" "$B" $names
