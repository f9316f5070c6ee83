#!/usr/bin/env bash
# scatter_png_bench.sh - a 100,000- and a 1,000,000-point scatter chart to PNG, the chart command beside
# gnuplot reading the same points once from one two-column file, the fair peer (the goal: at most 0.6 x its
# time, and at most its peak memory).
#
#   bench/chart/scatter_png_bench.sh [BUILD_DIR] [PAIRS]
#
# Cells (make_cells.py scatter, fixed seeds): 100k in 4 series and 1M in 32 series of (time, reading) pairs,
# as a sheet holds them (32,767 rows at most); gnuplot reads the same points as one "x y" file, one line a
# point, with one plot command (`plot 'xy' using 1:2 with points pt 5 ps 1`): a block per series read with
# `index` would make it read the file once a series.
#
# The symbols both draw: ours, the chart's default, a filled square, circle, triangle or diamond a series in
# the series' colour, about 7 pixels across; gnuplot, its filled square (pt 5) at point size 1, 7 pixels
# across, one colour: the plain symbol, the goal's peer. Also timed, beside the goal: gnuplot's filled
# circles at point size 0.5 (pt 7 ps 0.5, as the chart command benchmark draws them), which cost gnuplot
# more than its squares. Both draw on a page of our PNG's size (pngcairo).
#
# The commands take turns, pinned to one processor where taskset is there, PAIRS times (default 7) after a
# warm-up; the figures are the minimum and median of wall seconds and the median peak resident memory
# (/usr/bin/time %e %M), with the machine's load average.
#
# Needs: python3, gnuplot (scripts/install-deps installs it), /usr/bin/time, corvantine built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/pair_stats.sh"
build=${1:-$here/../../build}
pairs=${2:-7}
ours=$build/bin/corvantine
[ -x "$ours" ] || { echo "missing $ours: build the corvantine target" >&2; exit 2; }
for tool in gnuplot python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(( $(nproc) - 1 ))")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_cells.py" scatter 100000 4 "$work/s100k.txt" "$work/s100k.blocks"
python3 "$here/make_cells.py" scatter 1000000 32 "$work/s1m.txt" "$work/s1m.blocks"
for n in 100k 1m; do
    grep -v '^$' "$work/s$n.blocks" > "$work/s$n.xy"   # one block: the points read once
    rm "$work/s$n.blocks"
done

"$ours" --headless --chart scatter --cells "$work/s100k.txt" --out "$work/size.png"
read -r width height < <(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(); print(*struct.unpack('>II', d[16:24]))" "$work/size.png")
for n in 100k 1m; do
    for style in "squares:pt 5 ps 1" "circles:pt 7 ps 0.5"; do
        printf 'set terminal pngcairo size %d,%d\nset output "%s"\nplot "%s" using 1:2 with points %s notitle\n' \
            "$width" "$height" "$work/gp.png" "$work/s$n.xy" "${style#*:}" > "$work/$n-${style%%:*}.gp"
    done
done

# run LABEL COMMAND...: one timed run, "seconds KiB" appended to $work/LABEL
run() {
    local label=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "${pin[@]}" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    cat "$work/time" >>"$work/$label"
}
round() {
    for n in 100k 1m; do
        run "ours-$n" "$ours" --headless --chart scatter --cells "$work/s$n.txt" --out "$work/ours.png"
        run "squares-$n" gnuplot "$work/$n-squares.gp"
        run "circles-$n" gnuplot "$work/$n-circles.gp"
    done
}
load_before=$(cut -d' ' -f1 /proc/loadavg)
round
rm -f "$work"/ours-* "$work"/squares-* "$work"/circles-*   # the warm-up counts for nothing
for _ in $(seq "$pairs"); do
    round
done
load_after=$(cut -d' ' -f1 /proc/loadavg)

# stats LABEL: minimum and median seconds, median MiB
stats() { pair_stats "$work/$1" 3; }
printf 'PNG %d x %d; %d rounds, the commands in turns; load average %s to %s\n' "$width" "$height" "$pairs" \
    "$load_before" "$load_after"
printf '%-6s %-26s %8s %8s %8s %14s %14s\n' points command "min s" "median s" "MiB" "ours/it (min)" "ours/it (med)"
for n in 100k 1m; do
    read -r omin omed omib <<<"$(stats "ours-$n")"
    printf '%-6s %-26s %8s %8s %8s\n' "$n" "ours (chart command)" "$omin" "$omed" "$omib"
    for peer in "squares:gnuplot pt 5 ps 1 (plain)" "circles:gnuplot pt 7 ps 0.5"; do
        read -r gmin gmed gmib <<<"$(stats "${peer%%:*}-$n")"
        awk -v n="$n" -v c="${peer#*:}" -v a="$gmin" -v b="$gmed" -v m="$gmib" -v oa="$omin" -v ob="$omed" \
            'BEGIN { printf "%-6s %-26s %8s %8s %8s %14.2f %14.2f\n", n, c, a, b, m, oa / a, ob / b }'
    done
done
