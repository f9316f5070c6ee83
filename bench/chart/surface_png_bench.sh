#!/usr/bin/env bash
# surface_png_bench.sh - a filled surface of a 181 x 181 grid to PNG, the chart command (type 35, `surface
# fill`) beside gnuplot's `splot with pm3d` with `set hidden3d` on the same grid, seen the same way, on a
# page of our size (pngcairo). The goal: at most 1.0 x gnuplot's time.
#
#   bench/chart/surface_png_bench.sh [BUILD_DIR] [PAIRS]
#
# The grid: surface3d_bench.sh's terrain (hills, pits and a ridge, z 0 to 100; ten levels 10 apart: ours fills
# the bands between them, gnuplot's palette has ten colours). The commands take turns, pinned to one
# processor where taskset is there, PAIRS times (default 7) after a warm-up; the minimum and median of wall
# seconds and the median peak resident memory (/usr/bin/time), with the machine's load average.
#
# Needs: python3, gnuplot, /usr/bin/time, corvantine built in BUILD_DIR.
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
python3 - "$work" <<'PY'
import math, sys
work, n = sys.argv[1], 181
def terrain(c, s):
    x, y = s / (n - 1.0), c / (n - 1.0)
    z = 45 + 30 * math.exp(-((x - 0.3) ** 2 + (y - 0.35) ** 2) / 0.02) - 35 * math.exp(-((x - 0.7) ** 2 + (y - 0.6) ** 2) / 0.015)
    z += 15 * math.sin(6 * x) * math.cos(4 * y) + 10 * math.exp(-((x - y) ** 2) / 0.002)
    return min(100.0, max(0.0, z))
rows = [[terrain(c, s) for s in range(n)] for c in range(n)]
rows[0][0], rows[n - 1][n - 1] = 0.0, 100.0
with open(f"{work}/grid.txt", "w") as t, open(f"{work}/grid.dat", "w") as d:
    t.write("\t" + "\t".join(f"s{s + 1}" for s in range(n)) + "\n")
    for c in range(n):
        t.write(f"c{c + 1}\t" + "\t".join(f"{v:.3f}" for v in rows[c]) + "\n")
    for s in range(n):
        for c in range(n):
            d.write(f"{c + 1} {s + 1} {rows[c][s]:.3f}\n")
        d.write("\n")
PY
"$ours" --headless --chart "surface fill" --cells "$work/grid.txt" --out "$work/ours.png"
read -r width height < <(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(); print(*struct.unpack('>II', d[16:24]))" "$work/ours.png")
cat > "$work/fill.gp" <<GP
set terminal pngcairo size $width,$height
set output '$work/gp.png'
set view 60,30
set zrange [0:100]
set palette maxcolors 10
set cbrange [0:100]
set pm3d
set hidden3d
splot '$work/grid.dat' using 1:2:3 with pm3d notitle
GP

run() {
    local label=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "${pin[@]}" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    cat "$work/time" >>"$work/$label"
}
load_before=$(cut -d' ' -f1 /proc/loadavg)
for round in $(seq 0 "$pairs"); do
    run ours "$ours" --headless --chart "surface fill" --cells "$work/grid.txt" --out "$work/ours.png"
    run peer gnuplot "$work/fill.gp"
    [ "$round" = 0 ] && rm -f "$work/ours" "$work/peer"   # the warm-up counts for nothing
done
load_after=$(cut -d' ' -f1 /proc/loadavg)
# stats LABEL: minimum and median seconds, median MiB
stats() { pair_stats "$work/$1" 3; }
read -r omin omed omib <<<"$(stats ours)"
read -r gmin gmed gmib <<<"$(stats peer)"
printf 'filled surface, 181 x 181 grid, PNG %d x %d; %d pairs; load average %s to %s\n' "$width" "$height" "$pairs" \
    "$load_before" "$load_after"
printf 'ours     min %s s  median %s s  %s MiB\ngnuplot  min %s s  median %s s  %s MiB\n' "$omin" "$omed" "$omib" \
    "$gmin" "$gmed" "$gmib"
awk -v a="$omin" -v b="$gmin" -v c="$omed" -v d="$gmed" 'BEGIN { printf "ours / gnuplot: min %.2f  median %.2f\n", a / b, c / d }'
