#!/usr/bin/env bash
# export_bench.sh - times whole processes exporting a 100,000-point scatter chart made from a sheet of
# cells, side by side with gnuplot on the same points.
#
#   bench/export/export_bench.sh [BUILD_DIR] [RUNS]
#
# Outputs: a 600 x 400-point PDF (gnuplot: pdfcairo, the same size) and an 1800 x 1200-pixel PNG
# (gnuplot: pngcairo, the same size). export_render reads the tab-separated cells, builds the chart on a
# drawing page and exports the page through the PDF output driver; the PNG is that PDF converted at 216 dots
# per inch. gnuplot reads the same points as "x y" lines.
#
# Each command runs RUNS times (default 5) after one warm-up, the commands taking turns; the figures are
# medians of wall seconds and of peak resident memory (/usr/bin/time). The goal is at most 0.25 x
# gnuplot's time and memory per output.
#
# Needs (Debian): apt-get install gnuplot-nox time, and the export_render target built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-5}
render=$build/bench/export_render
[ -x "$render" ] || { echo "missing $render: build the export_render target" >&2; exit 2; }
for tool in gnuplot /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool (Debian: apt-get install gnuplot-nox time)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$render" cells "$work/scatter.tsv"

plot_script() {
    local format=$1 out=$2
    if [ "$format" = png ]; then
        echo "set terminal pngcairo size 1800,1200"
    else
        echo "set terminal pdfcairo size 600/72.0,400/72.0"
    fi
    echo "set output '$out'"
    echo "plot '$work/scatter.tsv.dat' using 1:2 with points pt 7 ps 0.3 notitle"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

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
    awk '{ print $1, $2 }' "$work/one.time" >> "$work/$name.times"
}
seconds() { [ -e "$work/$1.failed" ] && echo nan || awk '{ print $1 }' "$work/$1.times" | median; }
mib() { [ -e "$work/$1.failed" ] && echo nan || awk '{ print $2 / 1024 }' "$work/$1.times" | median; }

for format in png pdf; do
    plot_script "$format" "$work/gp.$format" > "$work/$format.gp"
done

for round in $(seq 0 "$runs"); do
    for format in png pdf; do
        measure "ours-$format" "$render" "$format" "$work/scatter.tsv" "$work/ours.$format"
        measure "gnuplot-$format" gnuplot "$work/$format.gp"
    done
    if [ "$round" = 0 ]; then
        rm -f "$work"/*.times
    fi
done

printf "%-4s %9s %9s %9s %9s %7s %7s\n" fmt "ours s" "ours MiB" "gnuplot s" "gp MiB" "t ratio" "m ratio"
for format in png pdf; do
    os=$(seconds "ours-$format"); om=$(mib "ours-$format")
    gs=$(seconds "gnuplot-$format"); gm=$(mib "gnuplot-$format")
    awk -v f="$format" -v os="$os" -v om="$om" -v gs="$gs" -v gm="$gm" \
        'BEGIN { printf "%-4s %9.3f %9.1f %9.3f %9.1f %7.2f %7.2f\n", f, os, om, gs, gm,
                 (gs > 0 ? os / gs : 0), (gm > 0 ? om / gm : 0) }'
done
