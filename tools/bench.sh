#!/bin/sh
# Builds and runs the benchmark programs under Xvfb and Wine, back to back, and prints one
# table of their rows (medians in ms, ours against the bare calls, and the ratio).
#   tools/bench.sh [-r RUNS] [NAME...]    all programs, or the ones named; with -r each
#                                          program runs RUNS times and the table gives the
#                                          median of each figure over the runs.
# Each program starts from and leaves the clean settings state of the tests. The display is
# $XVFB_SERVERNUM when it is set.
set -e
cd "$(dirname "$0")/.."
runs=1
if [ "$1" = "-r" ]; then runs=$2; shift 2; fi
tools/build.sh build >/dev/null
B=$(pwd)/build
export WINEPREFIX="$B/wineprefix"
names="$*"
[ -n "$names" ] || names=$(cd bench && ls *.cpp | sed 's/\.cpp$//')
log=$(mktemp)
if [ -n "$XVFB_SERVERNUM" ]; then XV="-n $XVFB_SERVERNUM"; else XV="-a"; fi
xvfb-run $XV -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c '
  T=$0; B=$1; runs=$2; shift 2
  "$T/wine-up.sh" || exit 1
  cd "$B/out"
  r=1
  while [ $r -le $runs ]; do
    for n in "$@"; do
      echo "== $n (run $r of $runs)"
      "$T/wine-emulator.sh" "$n.exe" | sed "s/^| /|$n| /"
    done
    r=$((r + 1))
  done
  "$T/wine-down.sh"' "$(pwd)/tools" "$B" "$runs" $names | tee "$log" | grep -v '^|'
echo
echo "All benchmarks, $runs run(s), load $(cut -d' ' -f1-3 /proc/loadavg): medians in ms; ratio = ours / bare; spread = quartiles of the interleaved samples' own ratios"
grep '^|[^|]*| ' "$log" | grep -v '| what ' | awk -F'|' '
  function med(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > t + 0; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    key = $2 "|" $3
    if (!(key in ours)) order[++count] = key
    ours[key] = ours[key] " " $4; bare[key] = bare[key] " " $5; ratio[key] = ratio[key] " " $6
    # The spread of the ratios of the samples (interleaved rows): the widest over the runs.
    if (split($7, q, "-") == 2) {
      if (!(key in low) || q[1] + 0 < low[key] + 0) low[key] = q[1]
      if (!(key in high) || q[2] + 0 > high[key] + 0) high[key] = q[2]
    }
  }
  END {
    printf "| %-20s | %-66s | %11s | %11s | %8s | %-11s |\n", "program", "what", "ours ms", "bare ms", "ratio", "spread"
    for (i = 1; i <= count; i++) {
      k = order[i]; split(k, p, "|"); w = p[2]; gsub(/^ +| +$/, "", w)
      spread = (k in low) ? low[k] "-" high[k] : ""
      printf "| %-20s | %-66s | %11.4f | %11.4f | %7.2fx | %-11s |\n", p[1], w, med(ours[k]), med(bare[k]), med(ratio[k]), spread
    }
  }'
rm -f "$log"
