#!/usr/bin/env bash
# chart_command_bench.sh - times the chart command (corvantine --headless --chart TYPE --cells FILE --out PAGE)
# as a user runs it, side by side with gnuplot drawing the same points on a page of the same size.
#
#   bench/chart/chart_command_bench.sh [BUILD_DIR] [RUNS]
#
# Cases (cells from make_cells.py: noisy readings against time, dated daily figures; fixed seeds):
#   scatter 10k / 100k / 1M   type 9: 4, 4 and 32 series of x-y pairs, 0.5 % of the readings empty
#                             gnuplot: with points pt 7 ps 0.5, one colour a series, the file read once
#   columns 10k               type 2: 10,000 days, a date label under every column
#                             gnuplot: with boxes, solid fill, xtic(1) labels rotated 90 degrees
#   empty                     one category: start-up, resources, fonts, axes, the file
# each to PNG and PDF where the issue's table asks (pngcairo / pdfcairo). The page is the size our command
# gives the chart (read from our first output), and gnuplot is given the same size.
#
# The commands of a case take turns, RUNS times each (default 5) after one warm-up; the figures are the
# medians of wall seconds and of peak resident memory (/usr/bin/time %e %M). Then: the ratios, our figures
# less the empty chart's, and the bytes a plotted point costs at 1,000,000 points above the empty chart.
#
# Needs: python3, gnuplot (scripts/install-deps installs it), /usr/bin/time, and corvantine built in
# BUILD_DIR (cmake --build BUILD_DIR --target corvantine).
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
make_cells=$here/make_cells.py
python3 "$make_cells" scatter 10000 4 "$work/scatter-10k.txt" "$work/scatter-10k.dat"
python3 "$make_cells" scatter 100000 4 "$work/scatter-100k.txt" "$work/scatter-100k.dat"
python3 "$make_cells" scatter 1000000 32 "$work/scatter-1m.txt" "$work/scatter-1m.dat"
python3 "$make_cells" columns 10000 "$work/columns-10k.txt" "$work/columns-10k.dat"
python3 "$make_cells" empty "$work/empty.txt" "$work/empty.dat"

# case name, our chart type, the cells, and the formats measured
cases=(
    "scatter-10k scatter png"
    "scatter-100k scatter png pdf"
    "scatter-1m scatter png"
    "columns-10k column png pdf"
    "empty column png pdf"
)

# The page size of our output in points (PDF) or pixels (PNG): "W H".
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

# gnuplot's script for a case and format at our page size
plot_script() {
    local name=$1 format=$2 out=$3 width=$4 height=$5
    if [ "$format" = png ]; then
        echo "set terminal pngcairo size $width,$height"
    else
        echo "set terminal pdfcairo size $width/72.0,$height/72.0"
    fi
    echo "set output '$out'"
    case $name in
    scatter-*)
        # One plot reading the file once, each block (series) in a colour of its own: a plot per block
        # (`plot for [...] index s`) reads the whole file once a series.
        echo "plot '$work/$name.dat' using 1:2:(column(-2) + 1) with points pt 7 ps 0.5 lc variable notitle"
        ;;
    columns-*|empty)
        echo "set style fill solid"
        echo "set xtics rotate by 90 right"
        echo "plot '$work/$name.dat' using 0:2:xtic(1) with boxes title 'Sales'"
        ;;
    esac
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: one run, appending "seconds peak-KiB" to $work/NAME.times; a failing command is
# reported once and its figures are nan
measure() {
    local name=$1; shift
    if ! /usr/bin/time -f "%e %M" -o "$work/one.time" "$@" >/dev/null 2>"$work/one.err"; then
        if [ ! -e "$work/$name.failed" ]; then
            echo "failed: $*" >&2
            grep -v "^Command exited" "$work/one.err" >&2 || true
        fi
        touch "$work/$name.failed"
        return 0
    fi
    tail -n 1 "$work/one.time" >> "$work/$name.times"
}
seconds() { [ -e "$work/$1.failed" ] && echo nan || awk '{ print $1 }' "$work/$1.times" | median; }
mib() { [ -e "$work/$1.failed" ] && echo nan || awk '{ print $2 / 1024 }' "$work/$1.times" | median; }

# Our first output of each case gives the page size for gnuplot's script.
for entry in "${cases[@]}"; do
    set -- $entry
    name=$1 type=$2; shift 2
    for format in "$@"; do
        "$ours" --headless --chart "$type" --cells "$work/$name.txt" --out "$work/ours-$name.$format"
        read -r width height < <(page_size "$work/ours-$name.$format")
        plot_script "$name" "$format" "$work/gp-$name.$format" "$width" "$height" > "$work/$name-$format.gp"
    done
done

for round in $(seq 0 "$runs"); do
    for entry in "${cases[@]}"; do
        set -- $entry
        name=$1 type=$2; shift 2
        for format in "$@"; do
            measure "ours-$name-$format" "$ours" --headless --chart "$type" --cells "$work/$name.txt" \
                --out "$work/ours-$name.$format"
            measure "gnuplot-$name-$format" gnuplot "$work/$name-$format.gp"
        done
    done
    if [ "$round" = 0 ]; then   # the warm-up counts for nothing
        rm -f "$work"/*.times
    fi
done

printf "%-13s %-4s %8s %8s %9s %8s %7s %7s %10s %11s\n" case fmt "ours s" "ours MiB" "gnuplot s" "gp MiB" \
    "t ratio" "m ratio" "s > empty" "MiB > empty"
for entry in "${cases[@]}"; do
    set -- $entry
    name=$1; shift 2
    for format in "$@"; do
        awk -v k="$name" -v f="$format" -v os="$(seconds "ours-$name-$format")" -v om="$(mib "ours-$name-$format")" \
            -v gs="$(seconds "gnuplot-$name-$format")" -v gm="$(mib "gnuplot-$name-$format")" \
            -v es="$(seconds "ours-empty-$format")" -v em="$(mib "ours-empty-$format")" \
            'BEGIN { printf "%-13s %-4s %8.3f %8.1f %9.3f %8.1f %7.2f %7.2f %10.3f %11.1f\n",
                     k, f, os, om, gs, gm, (gs > 0 ? os / gs : 0), (gm > 0 ? om / gm : 0), os - es, om - em }'
    done
done
awk -v m="$(mib ours-scatter-1m-png)" -v e="$(mib ours-empty-png)" \
    'BEGIN { printf "bytes a point at 1,000,000 points (PNG), above the empty chart: %.0f\n", (m - e) * 1048576 / 1e6 }'
