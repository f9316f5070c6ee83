#!/usr/bin/env bash
# startup_bench.sh - start-up: a scatter chart of two points to PNG, the chart command beside gnuplot drawing
# the same two points with the same symbol (a filled square, pt 5 at point size 1, about 7 pixels like ours)
# on a page of our size (pngcairo). Both processes do little but start: load their libraries, read the
# fontconfig configuration, find their fonts, draw and write one small PNG. The goal: no slower than gnuplot.
#
#   bench/chart/startup_bench.sh [BUILD_DIR] [PAIRS]
#
# The commands take turns, pinned to one processor where taskset is there (PIN=0: not), PAIRS times
# (default 21) after a warm-up; the minimum and median of wall seconds and the median peak resident memory,
# with the load average.
#
# Needs: python3, gnuplot, /usr/bin/time, corvantine built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/pair_stats.sh"
build=${1:-$here/../../build}
pairs=${2:-21}
ours=$build/bin/corvantine
[ -x "$ours" ] || { echo "missing $ours: build the corvantine target" >&2; exit 2; }
for tool in gnuplot python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
# PIN=0 lets the scheduler place them: on a loaded machine one processor's queue is its own kind of noise.
pin=()
[ "${PIN:-1}" != 0 ] && command -v taskset >/dev/null && pin=(taskset -c "$(( $(nproc) - 1 ))")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'Sample\tx\ty\np1\t1\t2\np2\t3\t4\n' > "$work/two.txt"
printf '1 2\n3 4\n' > "$work/two.dat"
"$ours" --headless --chart scatter --cells "$work/two.txt" --out "$work/ours.png"
read -r width height < <(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(); print(*struct.unpack('>II', d[16:24]))" "$work/ours.png")
printf 'set terminal pngcairo size %d,%d\nset output "%s"\nplot "%s" using 1:2 with points pt 5 ps 1 notitle\n' \
    "$width" "$height" "$work/gp.png" "$work/two.dat" > "$work/two.gp"

# Wall seconds from the shell's own clock (/usr/bin/time's are in hundredths, too coarse for a start), and
# the peak resident memory from /usr/bin/time.
run() {
    local label=$1
    shift
    local before=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$work/time" "${pin[@]}" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    local after=$EPOCHREALTIME
    echo "$before $after $(cat "$work/time")" >>"$work/$label.raw"
}
load_before=$(cut -d' ' -f1 /proc/loadavg)
for round in $(seq 0 "$pairs"); do
    run ours "$ours" --headless --chart scatter --cells "$work/two.txt" --out "$work/ours.png"
    run peer gnuplot "$work/two.gp"
    [ "$round" = 0 ] && rm -f "$work/ours.raw" "$work/peer.raw"   # the warm-up counts for nothing
done
for label in ours peer; do
    awk '{ printf "%.4f %s\n", $2 - $1, $3 }' "$work/$label.raw" >"$work/$label"
done
load_after=$(cut -d' ' -f1 /proc/loadavg)
# stats LABEL: minimum and median seconds, median MiB
stats() { pair_stats "$work/$1" 4; }
read -r omin omed omib <<<"$(stats ours)"
read -r gmin gmed gmib <<<"$(stats peer)"
printf 'two-point scatter, PNG %d x %d; %d pairs; load average %s to %s\n' "$width" "$height" "$pairs" \
    "$load_before" "$load_after"
printf 'ours     min %s s  median %s s  %s MiB\ngnuplot  min %s s  median %s s  %s MiB\n' "$omin" "$omed" "$omib" \
    "$gmin" "$gmed" "$gmib"
awk -v a="$omin" -v b="$gmin" -v c="$omed" -v d="$gmed" 'BEGIN { printf "ours / gnuplot: min %.2f  median %.2f\n", a / b, c / d }'
