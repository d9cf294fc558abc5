#!/bin/sh
# tools/test-settings.sh [SETTING...] [-- CTEST-ARGS...]
# Runs the built suite (build/) once per setting, each in a Wine prefix of its own
# (build/wineprefix-<setting>), and prints a table of passed and failed cases per test
# executable. Settings (all when none is named):
#   en-US                          the reference: what CI runs
#   de-DE ja-JP tr-TR ar-SA fr-CH  the Unix locale Wine takes its user and system locale and
#                                  code page from (made with localedef in build/locales)
#   win7 win81                     the Windows version the prefix reports (winecfg -v)
#   dpi120 dpi144                  a display of that many dpi, as TAVRIX_DPI gives it
# Settings run one after another: the tests share the files beside the test executables.
# Logs and gtest XML land in build/settings/<setting>/, the table in build/settings/table.md.
set -u
cd "$(dirname "$0")/.."
R=$(pwd)
B="$R/build"
ALL="en-US de-DE ja-JP tr-TR ar-SA fr-CH win7 win81 dpi120 dpi144"
names=""
while [ $# -gt 0 ]; do
  case "$1" in
    --) shift; break ;;
    *) names="$names $1"; shift ;;
  esac
done
CTEST_ARGS="$*"
[ -n "$names" ] || names="$ALL"
[ -f "$B/CTestTestfile.cmake" ] || { echo "build/ is not built: tools/build.sh build" >&2; exit 2; }

# setting -> "unix-locale windows-version dpi" (- for the default)
setting() {
  case "$1" in
    en-US) echo "- win10 -" ;;
    de-DE) echo "de_DE win10 -" ;;
    ja-JP) echo "ja_JP win10 -" ;;
    tr-TR) echo "tr_TR win10 -" ;;
    ar-SA) echo "ar_SA win10 -" ;;
    fr-CH) echo "fr_CH win10 -" ;;
    win7) echo "- win7 -" ;;
    win81) echo "- win81 -" ;;
    dpi120) echo "- win10 120" ;;
    dpi144) echo "- win10 144" ;;
    *) return 1 ;;
  esac
}
for n in $names; do setting "$n" >/dev/null || { echo "unknown setting: $n (one of: $ALL)" >&2; exit 2; }; done

# Locales are compiled into the build folder (no system locale is touched); glibc finds
# them through LOCPATH.
L="$B/locales"
mkdir -p "$L"
for n in $names; do
  set -- $(setting "$n")
  if [ "$1" != - ] && [ ! -d "$L/$1.UTF-8" ]; then
    localedef -c -i "$1" -f UTF-8 "$L/$1.UTF-8" 2>/dev/null
    [ -f "$L/$1.UTF-8/LC_CTYPE" ] || { echo "localedef failed for $1" >&2; exit 2; }
  fi
done

run_one() {  # setting
  n=$1
  set -- $(setting "$n")
  out="$B/settings/$n"
  rm -rf "$out"
  mkdir -p "$out/xml"
  (
    unset LANGUAGE LC_CTYPE LC_MESSAGES LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY
    if [ "$1" != - ]; then
      export LOCPATH="$L" LANG="$1.UTF-8" LC_ALL="$1.UTF-8"
    else
      export LANG=C.UTF-8 LC_ALL=C.UTF-8
    fi
    export TAVRIX_WINVER="$2" WINEPREFIX="$B/wineprefix-$n"
    # Wine gives Japanese dialogs "MS UI Gothic", which the machine lacks.
    [ "$n" = ja-JP ] && export TAVRIX_UI_FONT="MS UI Gothic"
    [ "$3" != - ] && export TAVRIX_DPI="$3"
    export GTEST_OUTPUT="xml:Z:$out/xml/"
    tools/run-tests.sh build --output-on-failure $CTEST_ARGS
  ) >"$out/ctest.log" 2>&1
  echo "$n: $(grep -m1 'tests passed' "$out/ctest.log") ($(tail -1 "$out/ctest.log"))"
}

for n in $names; do run_one "$n"; done

# The table: per setting and executable, "passed/failed" cases from gtest's XML, or what
# ctest said when an executable left no XML (a crash or a time-out).
exes=$(for n in $names; do sed -n 's/.*Test *#[0-9]*: \([A-Za-z0-9_]*\) .*/\1/p' "$B/settings/$n/ctest.log"; done | awk '!seen[$0]++')
{
  printf '| setting |'
  for e in $exes; do printf ' %s |' "$e"; done
  printf '\n|---|'
  for e in $exes; do printf -- '---|'; done
  printf '\n'
  for n in $names; do
    printf '| %s |' "$n"
    for e in $exes; do
      x="$B/settings/$n/xml/$e.xml"
      line=$(grep -m1 '<testsuites ' "$x" 2>/dev/null)
      if [ -n "$line" ]; then
        t=$(echo "$line" | sed 's/.* tests="\([0-9]*\)".*/\1/')
        f=$(echo "$line" | sed 's/.* failures="\([0-9]*\)".*/\1/')
        printf ' %s/%s |' $((t - f)) "$f"
      elif grep -q "Test *#[0-9]*: $e " "$B/settings/$n/ctest.log"; then
        printf ' %s |' "$(sed -n "s/.*Test *#[0-9]*: $e \.* *\**\([A-Za-z]*\).*/\1/p" "$B/settings/$n/ctest.log")"
      else
        printf ' - |'
      fi
    done
    printf '\n'
  done
} >"$B/settings/table.md"
cat "$B/settings/table.md"
echo "Failed cases:"
for n in $names; do
  sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_./]*\)\( (.*\)\{0,1\}$/\1/p' "$B/settings/$n/ctest.log" | sort -u | sed "s/^/  $n: /"
done
