#!/usr/bin/env bash
# contour_bench.sh - times the triangulation of scattered points and the chart command drawing contour
# charts, beside their peers on the same input.
#
#   bench/chart/contour_bench.sh [BUILD_DIR] [RUNS]
#
# Triangulation: survey-like scattered points (fixed seed; clusters of readings around stations over a
# uniform background), 8,192 and 32,767 (the most a contour chart holds). bench/triangulate_points orders,
# merges and triangulates them as a scattered contour chart does and writes the triangles; qdelaunay (Qt i)
# triangulates the same file and writes its triangles.
# Contours: a 181 x 181 grid (32,761 points, the largest grid a chart holds) of a terrain with hills, pits
# and a ridge, z 0 to 100 (ten levels, 10 apart), drawn by the chart command as contour lines (type 33) and
# fills (type 36) to PNG and PDF; gnuplot draws the same grid with ten levels (set contour base; set view
# map; unset surface; and pm3d map for the fills) on a page of our size.
# Each command runs RUNS times (default 5) after one warm-up, in turns; the figures are medians of wall
# seconds and peak resident memory (/usr/bin/time %e %M), then the ratios the code is held to.
#
# Needs: python3, gnuplot, qdelaunay (qhull-bin), /usr/bin/time, corvantine and triangulate_points built in
# BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-5}
ours=$build/bin/corvantine
tri=$build/bench/triangulate_points
for f in "$ours" "$tri"; do
    [ -x "$f" ] || { echo "missing $f: build the corvantine and triangulate_points targets" >&2; exit 2; }
done
for tool in gnuplot qdelaunay python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import math, random, sys
work = sys.argv[1]
rng = random.Random(20260128)
for n in (8192, 32767):
    stations = [(rng.uniform(0, 5000), rng.uniform(0, 4000)) for _ in range(60)]
    with open(f"{work}/points-{n}.txt", "w") as f:
        f.write(f"2\n{n}\n")
        for i in range(n):
            if i % 3:
                x, y = stations[i % 60]
                x, y = x + rng.gauss(0, 120), y + rng.gauss(0, 120)
            else:
                x, y = rng.uniform(0, 5000), rng.uniform(0, 4000)
            f.write(f"{x:.3f} {y:.3f}\n")

def terrain(c, s):
    x, y = s / 180.0, c / 180.0
    z = 45 + 30 * math.exp(-((x - 0.3) ** 2 + (y - 0.35) ** 2) / 0.02) - 35 * math.exp(-((x - 0.7) ** 2 + (y - 0.6) ** 2) / 0.015)
    z += 15 * math.sin(6 * x) * math.cos(4 * y) + 10 * math.exp(-((x - y) ** 2) / 0.002)
    return min(100.0, max(0.0, z))

with open(f"{work}/grid.txt", "w") as t, open(f"{work}/grid.dat", "w") as d:
    t.write("\t" + "\t".join(f"s{s + 1}" for s in range(181)) + "\n")
    rows = [[terrain(c, s) for s in range(181)] for c in range(181)]
    rows[0][0], rows[180][180] = 0.0, 100.0
    for c in range(181):
        t.write(f"c{c + 1}\t" + "\t".join(f"{v:.3f}" for v in rows[c]) + "\n")
    for s in range(181):
        for c in range(181):
            d.write(f"{s + 1} {c + 1} {rows[c][s]:.3f}\n")
        d.write("\n")
PY

page_size() {
    python3 - "$1" <<'PY'
import re, struct, sys
data = open(sys.argv[1], "rb").read()
if data.startswith(b"\x89PNG"):
    print(*struct.unpack(">II", data[16:24]))
else:
    box = re.search(rb"/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)", data)
    print(float(box[3]) - float(box[1]), float(box[4]) - float(box[2]))
PY
}

# gnuplot's contours of the grid at our page size: lines, or filled bands
plot_script() {
    local kind=$1 format=$2 out=$3 width=$4 height=$5
    if [ "$format" = png ]; then
        echo "set terminal pngcairo size $width,$height"
    else
        echo "set terminal pdfcairo size $width/72.0,$height/72.0"
    fi
    echo "set output '$out'"
    echo "set view map"
    if [ "$kind" = line ]; then
        echo "set contour base"
        echo "set cntrparam levels incremental 0,10,100"
        echo "unset surface"
        echo "splot '$work/grid.dat' using 1:2:3 with lines notitle"
    else
        echo "set palette maxcolors 10"
        echo "set cbrange [0:100]"
        echo "splot '$work/grid.dat' using 1:2:3 with pm3d notitle"
    fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
    local name=$1 out=$2; shift 2
    if ! /usr/bin/time -f "%e %M" -o "$work/one.time" "$@" >"$out" 2>"$work/one.err"; then
        [ -e "$work/$name.failed" ] || { echo "failed: $*" >&2; grep -v "^Command exited" "$work/one.err" >&2 || true; }
        touch "$work/$name.failed"
        return 0
    fi
    tail -n 1 "$work/one.time" >> "$work/$name.times"
}
seconds() { [ -e "$work/$1.failed" ] && echo nan || awk '{ print $1 }' "$work/$1.times" | median; }
mib() { [ -e "$work/$1.failed" ] && echo nan || awk '{ print $2 / 1024 }' "$work/$1.times" | median; }

for kind in line fill; do
    for format in png pdf; do
        "$ours" --headless --chart "contour $kind" --cells "$work/grid.txt" --out "$work/ours-$kind.$format"
        read -r width height < <(page_size "$work/ours-$kind.$format")
        plot_script "$kind" "$format" "$work/gp-$kind.$format" "$width" "$height" > "$work/$kind-$format.gp"
    done
done

for round in $(seq 0 "$runs"); do
    for n in 8192 32767; do
        measure "ours-tri-$n" "$work/ours-tri-$n.out" "$tri" "$work/points-$n.txt"
        measure "qhull-tri-$n" "$work/qhull-tri-$n.out" qdelaunay Qt i TI "$work/points-$n.txt"
    done
    for kind in line fill; do
        for format in png pdf; do
            measure "ours-$kind-$format" /dev/null "$ours" --headless --chart "contour $kind" \
                --cells "$work/grid.txt" --out "$work/ours-$kind.$format"
            measure "gnuplot-$kind-$format" /dev/null gnuplot "$work/$kind-$format.gp"
        done
    done
    [ "$round" = 0 ] && rm -f "$work"/*.times   # the warm-up counts for nothing
done

printf "%-26s %8s %8s %9s %8s %7s\n" case "ours s" "ours MiB" "peer s" "peer MiB" "ours/peer"
for n in 8192 32767; do
    awk -v k="triangulation $n" -v ts="$(seconds "ours-tri-$n")" -v tm="$(mib "ours-tri-$n")" \
        -v ps="$(seconds "qhull-tri-$n")" -v pm="$(mib "qhull-tri-$n")" \
        'BEGIN { printf "%-26s %8.3f %8.1f %9.3f %8.1f %7.2f\n", k, ts, tm, ps, pm, ts / ps }'
done
awk -v a="$(seconds ours-tri-32767)" -v b="$(seconds ours-tri-8192)" \
    'BEGIN { printf "triangulation: time at 32,767 points over time at 8,192: %.2f\n", a / b }'
for kind in line fill; do
    for format in png pdf; do
        awk -v k="contour $kind $format" -v ts="$(seconds "ours-$kind-$format")" -v tm="$(mib "ours-$kind-$format")" \
            -v ps="$(seconds "gnuplot-$kind-$format")" -v pm="$(mib "gnuplot-$kind-$format")" \
            'BEGIN { printf "%-26s %8.3f %8.1f %9.3f %8.1f %7.2f\n", k, ts, tm, ps, pm, ts / ps }'
    done
done
echo "triangles: ours $(head -n 1 "$work/ours-tri-32767.out"), qdelaunay $(head -n 1 "$work/qhull-tri-32767.out") at 32,767 points"
