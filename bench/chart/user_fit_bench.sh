#!/usr/bin/env bash
# user_fit_bench.sh - times user-formula fits to convergence beside gnuplot's `fit` on the same data from the
# same start, counting only the fit, in one run.
#
#   bench/chart/user_fit_bench.sh [BUILD_DIR] [RUNS]
#
# Cases:
#   hahn1  NIST StRD Hahn1 (tests/data/strd/nonlinear): 236 points, a rational model of 7 parameters, from
#          the certified start 1
#   exp    31,999 points (a full sheet) of 4.2 exp(-0.73 x) + 0.5 with normal noise (sd 0.02, fixed seed),
#          fitted as a exp(-b x) + c from a = b = c = 1
# Ours: the chart command (scatter, --fit user --fit-iterations 2000 --fit-stop-below 1e-300: it stops when no
# step changes a parameter) minus the same command without the fit; gnuplot: a script that fits (its default
# limit) minus one that reads the same data (`stats`). Each command RUNS times (default 5) after one
# warm-up, taking turns; the figures are medians of wall seconds (/usr/bin/time %e). Also each side's
# iterations and its evaluations of the model at a point per second of fit: ours evaluates the model and
# its symbolic derivatives once an iteration (counted as 1 + parameters evaluations a point), gnuplot the
# model once a trial and once more a parameter for its numerical derivatives.
#
# Needs: python3, gnuplot, /usr/bin/time, and the corvantine target built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
ours=$build/bin/corvantine
[ -x "$ours" ] || { echo "missing $ours: build the corvantine target" >&2; exit 2; }
for tool in gnuplot python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$root/tests/data/strd/nonlinear/Hahn1.dat" "$work" <<'EOF'
import math, random, sys
source, work = sys.argv[1], sys.argv[2]
rows = [l.split() for l in open(source).read().splitlines()[60:] if len(l.split()) >= 2]
def write(name, points):
    with open(f"{work}/{name}.txt", "w") as cells, open(f"{work}/{name}.dat", "w") as dat:
        cells.write("\tx\ty\n")
        for i, (x, y) in enumerate(points):
            cells.write(f"{i + 1}\t{x}\t{y}\n")
            dat.write(f"{x} {y}\n")
write("hahn1", [(r[1], r[0]) for r in rows])
random.seed(7)
n = 31999
write("exp", [(repr(i * 10.0 / n), repr(4.2 * math.exp(-0.73 * i * 10.0 / n) + 0.5 + random.gauss(0, 0.02)))
              for i in range(n)])
EOF

declare -A model start params gpmodel gpstart
model[hahn1]="y = (b1+b2*x+b3*x^2+b4*x^3)/(1+b5*x+b6*x^2+b7*x^3)"
start[hahn1]="b1 = 1; b2 = -0.1; b3 = 0.005; b4 = -0.000001; b5 = -0.005; b6 = 0.0001; b7 = -0.0000001"
params[hahn1]=b1,b2,b3,b4,b5,b6,b7
gpmodel[hahn1]="(b1+b2*x+b3*x**2+b4*x**3)/(1+b5*x+b6*x**2+b7*x**3)"
model[exp]="y = a*exp(-b*x) + c"
start[exp]="a = 1; b = 1; c = 1"
params[exp]=a,b,c
gpmodel[exp]="a*exp(-b*x) + c"

for case in hahn1 exp; do
    {
        echo "set fit quiet"
        echo "set fit logfile '/dev/null'"
        echo "f(x) = ${gpmodel[$case]}"
        echo "${start[$case]}"
        echo "fit f(x) '$work/$case.dat' using 1:2 via ${params[$case]}"
        echo "set print '-'"
        echo "print FIT_NITER"
    } > "$work/$case-fit.gp"
    echo "stats '$work/$case.dat' using 1:2 nooutput" > "$work/$case-read.gp"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
measure() {   # measure NAME COMMAND...: one run, its wall seconds appended to $work/NAME.times
    local name=$1; shift
    if ! /usr/bin/time -f "%e" -o "$work/one.time" "$@" >"$work/$name.out" 2>"$work/one.err"; then
        echo "failed: $*" >&2
        cat "$work/one.err" >&2
        exit 1
    fi
    tail -n 1 "$work/one.time" >> "$work/$name.times"
}
seconds() { median < "$work/$1.times"; }

for case in hahn1 exp; do
    fit=(--headless --chart scatter --cells "$work/$case.txt" --save "$work/$case.qv7")
    user=(--fit user --fit-model "${model[$case]}" --fit-start "${start[$case]}" --fit-iterations 2000
          --fit-stop-below 1e-300 --fit-report "$work/$case-report.txt")
    for ((i = 0; i <= runs; ++i)); do
        [ "$i" = 0 ] && suffix=-warm || suffix=
        measure "$case-ours-fit$suffix" "$ours" "${fit[@]}" "${user[@]}"
        measure "$case-ours-chart$suffix" "$ours" "${fit[@]}"
        measure "$case-gp-fit$suffix" gnuplot "$work/$case-fit.gp"
        measure "$case-gp-read$suffix" gnuplot "$work/$case-read.gp"
    done
done

printf "%-8s %8s %8s %8s %10s %14s %14s %12s\n" case points ours_s gnuplot_s ours/gp ours_iter gp_iter "evals/s ours / gnuplot"
for case in hahn1 exp; do
    points=$(($(wc -l < "$work/$case.dat")))
    n=$(awk -F, '{ print NF }' <<< "${params[$case]}")
    ours_s=$(awk -v a="$(seconds "$case-ours-fit")" -v b="$(seconds "$case-ours-chart")" 'BEGIN { printf "%.3f", a - b }')
    gp_s=$(awk -v a="$(seconds "$case-gp-fit")" -v b="$(seconds "$case-gp-read")" 'BEGIN { printf "%.3f", a - b }')
    ours_iter=$(grep -E '^[0-9]+:$' "$work/$case-report.txt" | tail -n 1 | tr -d ':')
    gp_iter=$(tail -n 1 "$work/$case-gp-fit.out")
    awk -v c="$case" -v p="$points" -v n="$n" -v o="$ours_s" -v g="$gp_s" -v oi="$ours_iter" -v gi="$gp_iter" 'BEGIN {
        oe = (oi + 1) * (1 + n) * p / (o > 0 ? o : 1e-9); ge = gi * (1 + n) * p / (g > 0 ? g : 1e-9)
        printf "%-8s %8d %8.3f %8.3f %8.2f %14d %14d %12.3g / %.3g\n", c, p, o, g, o / g, oi, gi, oe, ge }'
done
