#!/bin/sh
# tools/fuzz.sh [seconds] [target...]: builds, then runs each fuzz target (all when none is
# named) for that many seconds (default 60) under Xvfb and Wine, at most FUZZ_JOBS (default 4)
# at once. Crashes, hangs and failed checks are saved with their inputs in
# build/out/fuzz/findings; the exit code is 1 when there are any.
#   tools/fuzz.sh --list                        the targets
#   tools/fuzz.sh --seed N [seconds] [target...] inputs drawn from a fixed seed
#   tools/fuzz.sh --replay TARGET FILE...       saved inputs once each, with their outcome
set -e
cd "$(dirname "$0")/.."
tools/build.sh build >/dev/null
case "$1" in
  --list|--seed) ;;
  --replay)
    # Saved inputs by their Windows paths: the run starts in build/out.
    opt=$1; target=$2; shift 2
    n=$#
    for f in "$@"; do set -- "$@" "Z:$(realpath "$f" | tr / '\\')"; done
    shift $n
    set -- "$opt" "$target" "$@" ;;
  ''|*[!0-9]*) set -- 60 "$@" ;;
esac
exec tools/run-exe.sh fuzz.exe --jobs "${FUZZ_JOBS:-4}" "$@"
