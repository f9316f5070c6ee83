#!/usr/bin/env bash
# chart_render_bench.sh - times whole processes drawing two large 2-D charts, side by side with gnuplot,
# and against the floor of a process that only starts up and draws (almost) nothing.
#
#   bench/chart/chart_render_bench.sh [BUILD_DIR] [RUNS]
#
# Cases (chart_render writes the same numbers as text for gnuplot):
#   scatter      100,000 points (type 9)             gnuplot: with points pt 7 ps 0.3
#   columns      10,000 columns of one series (type 2), the category axis thinned to its length (grid lines,
#                ticks and labels every 413th category)      gnuplot: with boxes, solid fill
#   columns-all  the same columns with a label for every category (the default axis); compared with the
#                same gnuplot run as columns
# each to an 800 x 600-pixel PNG and an 800 x 600-point PDF (gnuplot: pngcairo / pdfcairo, same sizes).
# Floors: chart_render drawing a chart of one column (start-up, resources, fonts, axes and frame), and
# cairo_pango_floor (Cairo, Pango and fontconfig loaded, one line of text, the file written).
#
# Each command runs RUNS times (default 5) after one warm-up, the commands of a case taking turns; the
# figures are medians of wall seconds and of peak resident memory (/usr/bin/time). The goal is at most
# 0.25 x gnuplot's time and memory per output; "above floor" gives our figures less the empty chart's.
#
# Needs (Debian): apt-get install gnuplot-nox time, and the chart_render and cairo_pango_floor targets
# built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-5}
render=$build/bench/chart_render
floor=$build/bench/cairo_pango_floor
for tool in "$render" "$floor"; do
    [ -x "$tool" ] || { echo "missing $tool: build the chart_render and cairo_pango_floor targets" >&2; exit 2; }
done
for tool in gnuplot /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool (Debian: apt-get install gnuplot-nox time)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$render" scatter data "$work/xy.dat"
"$render" columns data "$work/bars.dat"

# gnuplot's script for a case and format
plot_script() {
    local kind=$1 format=$2 out=$3
    if [ "$format" = png ]; then
        echo "set terminal pngcairo size 800,600"
    else
        echo "set terminal pdfcairo size 800/72.0,600/72.0"
    fi
    echo "set output '$out'"
    if [ "$kind" = scatter ]; then
        echo "plot '$work/xy.dat' using 1:2 with points pt 7 ps 0.3 notitle"
    else
        echo "set style fill solid"
        echo "plot '$work/bars.dat' using 1:2 with boxes notitle"
    fi
}

# median of the numbers on standard input
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: one run, appending "seconds peak-KiB" to $work/NAME.times; a failing command
# is reported once and its case marked failed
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
    plot_script scatter "$format" "$work/gp-scatter.$format" > "$work/scatter-$format.gp"
    plot_script columns "$format" "$work/gp-columns.$format" > "$work/columns-$format.gp"
done

for round in $(seq 0 "$runs"); do
    for format in png pdf; do
        for kind in scatter columns; do
            measure "ours-$kind-$format" "$render" "$kind" "$format" "$work/ours-$kind.$format"
            measure "gnuplot-$kind-$format" gnuplot "$work/$kind-$format.gp"
        done
        measure "ours-columns-all-$format" "$render" columns-all "$format" "$work/ours-columns-all.$format"
        measure "ours-empty-$format" "$render" empty "$format" "$work/ours-empty.$format"
        measure "floor-$format" "$floor" "$format" "$work/floor.$format"
    done
    if [ "$round" = 0 ]; then   # the warm-up counts for nothing
        rm -f "$work"/*.times
    fi
done

printf "%-11s %-4s %9s %9s %9s %9s %7s %7s %12s %12s\n" case fmt "ours s" "ours MiB" "gnuplot s" "gp MiB" \
    "t ratio" "m ratio" "s > floor" "MiB > floor"
for format in png pdf; do
    for kind in scatter columns columns-all; do
        peer=${kind%-all}
        os=$(seconds "ours-$kind-$format"); om=$(mib "ours-$kind-$format")
        gs=$(seconds "gnuplot-$peer-$format"); gm=$(mib "gnuplot-$peer-$format")
        es=$(seconds "ours-empty-$format"); em=$(mib "ours-empty-$format")
        awk -v k="$kind" -v f="$format" -v os="$os" -v om="$om" -v gs="$gs" -v gm="$gm" -v es="$es" -v em="$em" \
            'BEGIN { printf "%-11s %-4s %9.3f %9.1f %9.3f %9.1f %7.2f %7.2f %12.3f %12.1f\n",
                     k, f, os, om, gs, gm, (gs > 0 ? os / gs : 0), (gm > 0 ? om / gm : 0), os - es, om - em }'
    done
    awk -v f="$format" -v s="$(seconds "ours-empty-$format")" -v m="$(mib "ours-empty-$format")" \
        'BEGIN { printf "%-11s %-4s %9.3f %9.1f\n", "empty", f, s, m }'
    awk -v f="$format" -v s="$(seconds "floor-$format")" -v m="$(mib "floor-$format")" \
        'BEGIN { printf "%-11s %-4s %9.3f %9.1f   (Cairo + Pango, one line of text)\n", "floor", f, s, m }'
done
