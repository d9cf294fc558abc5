#!/bin/sh
# Pictures of real dialogs.
#   tools/screenshots.sh            the README's pictures: the picture tests of test_e2e at 96 dpi
#                                   (light and very dark) and at a real 144 dpi (the main dialogs),
#                                   saved as docs/pictures/<name>-light.png, -dark.png, -144.png
#   tools/screenshots.sh ARGS...    the tests ctest ARGS choose (for example -R test_search), at
#                                   96 and 144 dpi, their shots in build/screenshots (names ending
#                                   in -144 for 144 dpi)
# It ends with the first failing run's exit code, 0 when every run passed.
set -e
cd "$(dirname "$0")/.."
tools/build.sh build >/dev/null
rc=0
keep() { r=$?; [ "$rc" -ne 0 ] || rc=$r; }  # the first failing run's code
mkdir -p build/screenshots
if [ $# -eq 0 ]; then
  rm -f build/shots/pic_* build/shots-144/pic_*
  GTEST_FILTER='*DialogPictures*' tools/run-tests.sh build -R test_e2e >/dev/null || keep
  GTEST_FILTER='*DialogPictures*' TAVRIX_DPI=144 tools/run-tests.sh build -R test_e2e >/dev/null || keep
  mkdir -p docs/pictures
  rm -f docs/pictures/*.png
  for f in build/shots/pic_*.bmp; do
    [ -f "$f" ] || continue
    name=$(basename "${f%.bmp}"); name=${name#pic_}
    /usr/bin/convert "$f" -strip -define png:compression-level=9 "docs/pictures/$name.png"
  done
  for f in build/shots-144/pic_*-light.bmp; do
    [ -f "$f" ] || continue
    name=$(basename "${f%-light.bmp}"); name=${name#pic_}
    /usr/bin/convert "$f" -strip -define png:compression-level=9 "docs/pictures/$name-144.png"
  done
  ls docs/pictures | wc -l | sed 's/$/ pictures in docs\/pictures/'
else
  tools/run-tests.sh build "$@" >/dev/null || keep
  TAVRIX_DPI=144 tools/run-tests.sh build "$@" >/dev/null || keep
  for f in build/shots/*.bmp; do
    [ -f "$f" ] && /usr/bin/convert "$f" "build/screenshots/$(basename "${f%.bmp}").png"
  done
  for f in build/shots-144/*.bmp; do
    [ -f "$f" ] && /usr/bin/convert "$f" "build/screenshots/$(basename "${f%.bmp}")-144.png"
  done
  ls build/screenshots
fi
exit $rc
