#!/usr/bin/env bash
# column3d_bench.sh - times the chart command drawing a 3-D column chart (type 5) of a grid of cells to PNG
# and PDF, beside the 2-D column chart (type 2) of the same cells and beside gnuplot's 3-D boxes (splot ...
# with boxes, depth-ordered) of the same grid on a page of our size.
#
#   bench/chart/column3d_bench.sh [BUILD_DIR] [RUNS]
#
# Cases (fixed seeds): weekly figures of shops, one series a shop: 100 shops x 250 weeks (25,000 columns) and
# 50 x 125 (6,250). Each shop's figures drift around a level of its own, with a yearly cycle and noise.
# The commands of a case take turns, RUNS times each (default 5) after one warm-up; the figures are the
# medians of wall seconds and peak resident memory (/usr/bin/time %e %M). Then the ratios the chart is
# held to: 3-D over 2-D (time and memory), 3-D over gnuplot (time), and 25,000 over 6,250 columns (time).
# Then the 3-D line chart (type 6, slabs of the default depth) and the 3-D ribbon chart (type 7, ribbons of
# the default thickness and depth) of the same cells beside the 2-D line chart (type 3), in the same turns:
# each over 2-D line (time and memory).
#
# Needs: python3, gnuplot, /usr/bin/time and corvantine built in BUILD_DIR.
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

# cells NAME SERIES CATEGORIES: NAME.txt for us (tab-separated, names in the first row and column) and
# NAME.dat for gnuplot (category, series, value; a blank line after each series)
cells() {
    python3 - "$work/$1" "$2" "$3" <<'PY'
import math, random, sys
base, series, weeks = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(20240503)
levels = [rng.uniform(40, 160) for _ in range(series)]
values = [[round(max(0.0, levels[s] * (1 + 0.25 * math.sin(2 * math.pi * w / 52)) + rng.gauss(0, levels[s] * 0.1)), 1)
           for s in range(series)] for w in range(weeks)]
with open(base + ".txt", "w") as f:
    f.write("\t" + "\t".join(f"Shop {s + 1}" for s in range(series)) + "\n")
    for w in range(weeks):
        f.write(f"Week {w + 1}\t" + "\t".join(f"{v:g}" for v in values[w]) + "\n")
with open(base + ".dat", "w") as f:
    for s in range(series):
        for w in range(weeks):
            f.write(f"{w + 1} {s + 1} {values[w][s]:g}\n")
        f.write("\n")
PY
}
cells columns-25k 100 250
cells columns-6k 50 125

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

# gnuplot's 3-D boxes of a case at our page size: solid boxes with their edges, drawn far to near
plot_script() {
    local name=$1 format=$2 out=$3 width=$4 height=$5
    if [ "$format" = png ]; then
        echo "set terminal pngcairo size $width,$height"
    else
        echo "set terminal pdfcairo size $width/72.0,$height/72.0"
    fi
    echo "set output '$out'"
    echo "set style fill solid border lc black"
    echo "set boxwidth 0.5 absolute"
    echo "set boxdepth 0.5"
    echo "set view 65,40"
    echo "set pm3d depthorder base"
    echo "splot '$work/$name.dat' using 1:2:3 with boxes notitle"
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

names=(columns-25k columns-6k)
for name in "${names[@]}"; do
    for format in png pdf; do
        "$ours" --headless --chart "3-D column" --cells "$work/$name.txt" --out "$work/ours-$name.$format"
        read -r width height < <(page_size "$work/ours-$name.$format")
        plot_script "$name" "$format" "$work/gp-$name.$format" "$width" "$height" > "$work/$name-$format.gp"
    done
done

for round in $(seq 0 "$runs"); do
    for name in "${names[@]}"; do
        for format in png pdf; do
            measure "3d-$name-$format" "$ours" --headless --chart "3-D column" --cells "$work/$name.txt" \
                --out "$work/ours-$name.$format"
            measure "2d-$name-$format" "$ours" --headless --chart column --cells "$work/$name.txt" \
                --out "$work/flat-$name.$format"
            measure "gnuplot-$name-$format" gnuplot "$work/$name-$format.gp"
            measure "3dline-$name-$format" "$ours" --headless --chart "3-D line" --cells "$work/$name.txt" \
                --out "$work/lines-$name.$format"
            measure "2dline-$name-$format" "$ours" --headless --chart line --cells "$work/$name.txt" \
                --out "$work/flatlines-$name.$format"
            measure "3dribbon-$name-$format" "$ours" --headless --chart "3-D ribbon" --cells "$work/$name.txt" \
                --out "$work/ribbons-$name.$format"
        done
    done
    [ "$round" = 0 ] && rm -f "$work"/*.times   # the warm-up counts for nothing
done

printf "%-12s %-4s %8s %8s %8s %8s %9s %8s %9s %9s %9s\n" case fmt "3-D s" "3-D MiB" "2-D s" "2-D MiB" \
    "gnuplot s" "gp MiB" "3-D/2-D t" "3-D/2-D m" "3-D/gp t"
for name in "${names[@]}"; do
    for format in png pdf; do
        awk -v k="$name" -v f="$format" -v ts="$(seconds "3d-$name-$format")" -v tm="$(mib "3d-$name-$format")" \
            -v fs="$(seconds "2d-$name-$format")" -v fm="$(mib "2d-$name-$format")" \
            -v gs="$(seconds "gnuplot-$name-$format")" -v gm="$(mib "gnuplot-$name-$format")" \
            'BEGIN { printf "%-12s %-4s %8.3f %8.1f %8.3f %8.1f %9.3f %8.1f %9.2f %9.2f %9.2f\n",
                     k, f, ts, tm, fs, fm, gs, gm, ts / fs, tm / fm, ts / gs }'
    done
done
for format in png pdf; do
    awk -v f="$format" -v big="$(seconds "3d-columns-25k-$format")" -v small="$(seconds "3d-columns-6k-$format")" \
        'BEGIN { printf "3-D %s: time at 25,000 columns over time at 6,250: %.2f\n", f, big / small }'
done
printf "%-12s %-4s %-7s %8s %8s %8s %8s %9s %9s\n" case fmt type "3-D s" "3-D MiB" "line s" "line MiB" \
    "3-D/2-D t" "3-D/2-D m"
for name in "${names[@]}"; do
    for format in png pdf; do
        for type in line ribbon; do
            awk -v k="$name" -v f="$format" -v t="$type" -v ts="$(seconds "3d$type-$name-$format")" \
                -v tm="$(mib "3d$type-$name-$format")" -v fs="$(seconds "2dline-$name-$format")" \
                -v fm="$(mib "2dline-$name-$format")" \
                'BEGIN { printf "%-12s %-4s %-7s %8.3f %8.1f %8.3f %8.1f %9.2f %9.2f\n", k, f, t, ts, tm, fs, fm, ts / fs, tm / fm }'
        done
    done
done
