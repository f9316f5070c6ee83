#!/usr/bin/env bash
# surface3d_bench.sh - times the chart command drawing surface charts of a grid and a 3-D scatter chart of
# many points to PDF, beside gnuplot on the same grid and beside our own 2-D scatter chart of the same points.
#
#   bench/chart/surface3d_bench.sh [BUILD_DIR] [RUNS]
#
# Surfaces: a terrain with hills, pits and a ridge, z 0 to 100 (ten levels, 10 apart), as a 181 x 181 grid
# (32,761 points, the largest grid a chart holds) and a 91 x 91 grid of the same terrain. The chart command
# draws it as a line surface with the covered parts removed (type 34; both grids) and as a filled surface
# (type 35); gnuplot draws the 181 x 181 grid seen the same way with `set hidden3d; splot with lines` and
# with `splot with pm3d`, on a page of our size.
# Scatter: 31,999 readings of a measurement cloud (fixed seed; a cells file holds 32,000 rows, the labels one
# of them), x, y and z in three columns: the chart command draws them as a 3-D scatter chart (type 16, a
# symbol and a drop line a point) and, their x and y, as the 2-D scatter chart (type 9).
# Each command runs RUNS times (default 5) after one warm-up, in turns; the figures are medians of wall
# seconds and peak resident memory (/usr/bin/time %e %M), then the ratios the code is held to: line surface
# at most 2 x gnuplot's hidden3d, filled surface at most 1 x pm3d, 3-D scatter at most 2 x the 2-D scatter,
# and the line surface's time at 181 x 181 over its time at 91 x 91 at most 6.
#
# Needs: python3, gnuplot, /usr/bin/time, corvantine built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-5}
ours=$build/bin/corvantine
[ -x "$ours" ] || { echo "missing $ours: build the corvantine target" >&2; exit 2; }
for tool in gnuplot python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import math, random, sys
work = sys.argv[1]

def terrain(c, s, n):
    x, y = s / (n - 1.0), c / (n - 1.0)
    z = 45 + 30 * math.exp(-((x - 0.3) ** 2 + (y - 0.35) ** 2) / 0.02) - 35 * math.exp(-((x - 0.7) ** 2 + (y - 0.6) ** 2) / 0.015)
    z += 15 * math.sin(6 * x) * math.cos(4 * y) + 10 * math.exp(-((x - y) ** 2) / 0.002)
    return min(100.0, max(0.0, z))

for n in (91, 181):
    rows = [[terrain(c, s, n) for s in range(n)] for c in range(n)]
    rows[0][0], rows[n - 1][n - 1] = 0.0, 100.0
    with open(f"{work}/grid-{n}.txt", "w") as t, open(f"{work}/grid-{n}.dat", "w") as d:
        t.write("\t" + "\t".join(f"s{s + 1}" for s in range(n)) + "\n")
        for c in range(n):
            t.write(f"c{c + 1}\t" + "\t".join(f"{v:.3f}" for v in rows[c]) + "\n")
        for s in range(n):
            for c in range(n):
                d.write(f"{c + 1} {s + 1} {rows[c][s]:.3f}\n")
            d.write("\n")

rng = random.Random(20261228)
with open(f"{work}/cloud3.txt", "w") as three, open(f"{work}/cloud2.txt", "w") as two:
    three.write("\tx\ty\tz\n")
    two.write("\tx\ty\n")
    for i in range(31999):
        x = rng.gauss(50, 15)
        y = 0.6 * x + rng.gauss(0, 8)
        z = 20 + 0.4 * x + 0.3 * y + rng.gauss(0, 5)
        three.write(f"p{i + 1}\t{x:.3f}\t{y:.3f}\t{z:.3f}\n")
        two.write(f"p{i + 1}\t{x:.3f}\t{y:.3f}\n")
PY

page_size() {
    python3 - "$1" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read()
box = re.search(rb"/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)", data)
print(float(box[3]) - float(box[1]), float(box[4]) - float(box[2]))
PY
}

plot_script() {
    local kind=$1 out=$2 width=$3 height=$4
    echo "set terminal pdfcairo size $width/72.0,$height/72.0"
    echo "set output '$out'"
    echo "set view 60,30"
    echo "set zrange [0:100]"
    if [ "$kind" = line ]; then
        echo "set hidden3d"
        echo "set contour surface"
        echo "set cntrparam levels incremental 0,10,100"
        echo "splot '$work/grid-181.dat' using 1:2:3 with lines notitle"
    else
        echo "set palette maxcolors 10"
        echo "set cbrange [0:100]"
        echo "splot '$work/grid-181.dat' using 1:2:3 with pm3d notitle"
    fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
    local name=$1; shift
    if ! /usr/bin/time -f "%e %M" -o "$work/one.time" "$@" >/dev/null 2>"$work/one.err"; then
        [ -e "$work/$name.failed" ] || { echo "failed: $*" >&2; grep -v "^Command exited" "$work/one.err" >&2 || true; }
        touch "$work/$name.failed"
        return 0
    fi
    tail -n 1 "$work/one.time" >> "$work/$name.times"
}
seconds() { [ -e "$work/$1.failed" ] && echo nan || awk '{ print $1 }' "$work/$1.times" | median; }
mib() { [ -e "$work/$1.failed" ] && echo nan || awk '{ print $2 / 1024 }' "$work/$1.times" | median; }

"$ours" --headless --chart "surface line" --cells "$work/grid-181.txt" --out "$work/ours.pdf"
read -r width height < <(page_size "$work/ours.pdf")
for kind in line fill; do
    plot_script "$kind" "$work/gp-$kind.pdf" "$width" "$height" > "$work/$kind.gp"
done

for round in $(seq 0 "$runs"); do
    measure ours-line-181 "$ours" --headless --chart "surface line" --cells "$work/grid-181.txt" --out "$work/a.pdf"
    measure ours-line-91 "$ours" --headless --chart "surface line" --cells "$work/grid-91.txt" --out "$work/b.pdf"
    measure gnuplot-line gnuplot "$work/line.gp"
    measure ours-fill-181 "$ours" --headless --chart "surface fill" --cells "$work/grid-181.txt" --out "$work/c.pdf"
    measure gnuplot-fill gnuplot "$work/fill.gp"
    measure ours-scatter3d "$ours" --headless --chart "3-D scatter" --cells "$work/cloud3.txt" --out "$work/d.pdf"
    measure ours-scatter2d "$ours" --headless --chart scatter --cells "$work/cloud2.txt" --out "$work/e.pdf"
    [ "$round" = 0 ] && rm -f "$work"/*.times   # the warm-up counts for nothing
done

printf "%-34s %8s %8s %9s %8s %9s %6s\n" case "ours s" "ours MiB" "peer s" "peer MiB" "ours/peer" limit
row() {
    awk -v k="$1" -v ts="$(seconds "$2")" -v tm="$(mib "$2")" -v ps="$(seconds "$3")" -v pm="$(mib "$3")" -v l="$4" \
        'BEGIN { printf "%-34s %8.3f %8.1f %9.3f %8.1f %9.2f %6s\n", k, ts, tm, ps, pm, ts / ps, l }'
}
row "line surface 181 x 181 / hidden3d" ours-line-181 gnuplot-line 2
row "filled surface 181 x 181 / pm3d" ours-fill-181 gnuplot-fill 1
row "3-D scatter 31,999 / 2-D scatter" ours-scatter3d ours-scatter2d 2
row "line surface 181 x 181 / 91 x 91" ours-line-181 ours-line-91 6
