#!/usr/bin/env bash
# curve_fit_bench.sh - times fitted curves as a user makes them, beside gnuplot doing the same, and the fit on
# its own beside a bare least-squares solve, in one run.
#
#   bench/chart/curve_fit_bench.sh [BUILD_DIR] [RUNS]
#
# Cells (make_cells.py signal: an instrument's readings over ten seconds, a drifting wave with noise; fixed
# seed) of 8,000 and 31,999 readings (a full sheet: 32,000 rows with the labels), charted as scatter charts to
# PNG at our page's size:
#   poly   ours: --fit polynomial --fit-degree 10; gnuplot: `fit` of the degree-10 polynomial (all eleven
#          coefficients, from zero), then the points and the fitted function plotted
#   spline ours: --fit spline (through every point, in row order); gnuplot: the points and `smooth csplines`
#          with as many samples as points
# The commands of a case take turns, RUNS times each (default 3) after one warm-up; the figures are medians of
# wall seconds (/usr/bin/time %e). Then the ratios (ours / gnuplot, and ours at 31,999 / at 8,000 points), and
# curve_fit_bench's medians: the degree-10 fit alone beside a bare QR solve of the same design matrix.
#
# Needs: python3, gnuplot (scripts/install-deps installs it), /usr/bin/time, and the corvantine and
# curve_fit_bench targets built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-3}
ours=$build/bin/corvantine
bench=$build/bench/curve_fit_bench
[ -x "$ours" ] || { echo "missing $ours: build the corvantine target" >&2; exit 2; }
[ -x "$bench" ] || { echo "missing $bench: build the curve_fit_bench target" >&2; exit 2; }
for tool in gnuplot python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 8000 31999; do
    python3 "$here/make_cells.py" signal "$n" "$work/signal-$n.txt" "$work/signal-$n.dat"
done

# Our page's size in pixels, from a first run.
"$ours" --headless --chart scatter --cells "$work/signal-8000.txt" --out "$work/size.png" >/dev/null
read -r width height < <(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(); print(*struct.unpack('>II', d[16:24]))" "$work/size.png")

gnuplot_script() {   # gnuplot_script KIND POINTS
    local kind=$1 n=$2
    echo "set terminal pngcairo size $width,$height"
    echo "set output '$work/gp-$kind-$n.png'"
    if [ "$kind" = poly ]; then
        echo "set fit quiet"
        echo "set fit logfile '/dev/null'"
        echo "f(x) = a0 + a1*x + a2*x**2 + a3*x**3 + a4*x**4 + a5*x**5 + a6*x**6 + a7*x**7 + a8*x**8 + a9*x**9 + a10*x**10"
        echo "a0 = a1 = a2 = a3 = a4 = a5 = a6 = a7 = a8 = a9 = a10 = 0"
        echo "fit f(x) '$work/signal-$n.dat' using 1:2 via a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10"
        echo "plot '$work/signal-$n.dat' using 1:2 with points pt 7 ps 0.3 title 'Volts', f(x) title 'fit'"
    else
        echo "set samples $n"
        echo "plot '$work/signal-$n.dat' using 1:2 with points pt 7 ps 0.3 title 'Volts', '' using 1:2 smooth csplines title 'spline'"
    fi
}

our_args() {   # our_args KIND
    if [ "$1" = poly ]; then echo "--fit polynomial --fit-degree 10"; else echo "--fit spline"; fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
measure() {   # measure NAME COMMAND...: one run, its wall seconds appended to $work/NAME.times
    local name=$1; shift
    if ! /usr/bin/time -f "%e" -o "$work/one.time" "$@" >/dev/null 2>"$work/one.err"; then
        echo "failed: $*" >&2
        cat "$work/one.err" >&2
        exit 1
    fi
    tail -n 1 "$work/one.time" >> "$work/$name.times"
}
seconds() { median < "$work/$1.times"; }

for kind in poly spline; do
    for n in 8000 31999; do
        gnuplot_script "$kind" "$n" > "$work/$kind-$n.gp"
    done
done
for round in $(seq 0 "$runs"); do
    for kind in poly spline; do
        for n in 8000 31999; do
            # shellcheck disable=SC2046
            measure "ours-$kind-$n" "$ours" --headless --chart scatter --cells "$work/signal-$n.txt" $(our_args "$kind") \
                --out "$work/ours-$kind-$n.png"
            measure "gnuplot-$kind-$n" gnuplot "$work/$kind-$n.gp"
        done
    done
    if [ "$round" = 0 ]; then   # the warm-up counts for nothing
        rm -f "$work"/*.times
    fi
done

printf "%-8s %7s %8s %10s %9s %16s\n" case points "ours s" "gnuplot s" "ratio" "ours 31999/8000"
for kind in poly spline; do
    for n in 8000 31999; do
        awk -v k="$kind" -v n="$n" -v o="$(seconds "ours-$kind-$n")" -v g="$(seconds "gnuplot-$kind-$n")" \
            -v small="$(seconds "ours-$kind-8000")" \
            'BEGIN { printf "%-8s %7d %8.3f %10.3f %9.3f %16s\n", k, n, o, g, o / g,
                     n == 31999 ? sprintf("%.2f", o / small) : "" }'
    done
done

echo
echo "the degree-10 fit alone beside a bare QR solve (curve_fit_bench, medians of 5):"
"$bench" --benchmark_filter='PolynomialFitBench|BareQR' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | awk '
    /_median/ { split($1, part, "/"); sub(/_median/, "", part[2]); t[part[1] "/" part[2]] = $2 }
    END {
        for (n in t) ;
        split("8000 31999", sizes, " ")
        for (i = 1; i <= 2; ++i) {
            s = sizes[i]
            printf "  %5d points: fit %.2f ms, bare QR %.2f ms, ratio %.2f\n", s, t["PolynomialFitBench/" s],
                   t["BareQR/" s], t["PolynomialFitBench/" s] / t["BareQR/" s]
        }
        printf "  fit at 31999 / at 8000 points: %.2f\n", t["PolynomialFitBench/31999"] / t["PolynomialFitBench/8000"]
    }'
