#!/usr/bin/env bash
# print_memory.sh - peak memory of printing a long data sheet headless, `corvantine --headless --open DOC
# --print OUT.pdf --view sheet`, beside opening the same document and printing nothing (the floor: the
# document's own cells). Pages are laid out and drawn one at a time, so what printing adds above the floor
# stays the same whatever the number of pages.
#
#   bench/document/print_memory.sh [BUILD_DIR] [RUNS]
#
# Cases (fixed seed): a log of readings, five columns of numbers under a label row (time in seconds and
# four instruments), 4,000, 16,000 and 32,000 rows in all (the last the sheet's limit, label row included). The documents are made once with the chart command (a
# line chart of the cells saved with them). The commands of a case take turns, RUNS times each (default 3)
# after one warm-up; the figures are the medians of wall seconds and peak resident memory (/usr/bin/time %e
# %M), with the pages of the PDF (pdfinfo).
#
# Needs: python3, pdfinfo, /usr/bin/time and corvantine built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-3}
ours=$build/bin/corvantine
[ -x "$ours" ] || { echo "missing $ours: build the corvantine target" >&2; exit 2; }
for tool in python3 pdfinfo /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cells ROWS: readings-ROWS.txt, tab-separated with a label row
cells() {
    python3 - "$work/readings-$1.txt" "$1" <<'PY'
import random, sys
path, rows = sys.argv[1], int(sys.argv[2])
rng = random.Random(20241101)
levels = [rng.uniform(10, 100) for _ in range(4)]
with open(path, "w") as f:
    f.write("Seconds\tProbe A\tProbe B\tProbe C\tProbe D\n")
    for r in range(rows - 1):
        f.write(f"{r * 0.5:g}\t" + "\t".join(f"{rng.gauss(l, l * 0.05):.4g}" for l in levels) + "\n")
PY
}

# run LABEL COMMAND...: one timed run, "seconds kilobytes" appended to $work/LABEL
run() {
    local label=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    cat "$work/time" >>"$work/$label"
}

median() {   # median of column $2 of file $1
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}

printf '%-12s %6s %22s %22s %18s\n' case pages "open: s / MiB" "open+print: s / MiB" "print adds MiB"
for rows in 4000 16000 32000; do
    cells "$rows"
    doc=$work/readings-$rows.qv7
    "$ours" --headless --chart line --cells "$work/readings-$rows.txt" --save "$doc" >/dev/null
    out=$work/readings-$rows.pdf
    open=(nice "$ours" --headless --open "$doc")
    print=(nice "$ours" --headless --open "$doc" --print "$out" --view sheet)
    "${open[@]}" >/dev/null && "${print[@]}" >/dev/null   # warm-up
    rm -f "$work/open-$rows" "$work/print-$rows"
    for ((i = 0; i < runs; i++)); do
        run "open-$rows" "${open[@]}"
        run "print-$rows" "${print[@]}"
    done
    pages=$(pdfinfo "$out" | awk '/^Pages:/ { print $2 }')
    os=$(median "$work/open-$rows" 1); ok=$(median "$work/open-$rows" 2)
    ps=$(median "$work/print-$rows" 1); pk=$(median "$work/print-$rows" 2)
    printf '%-12s %6s %22s %22s %18s\n' "$rows rows" "$pages" \
        "$os / $(awk -v k="$ok" 'BEGIN { printf "%.1f", k / 1024 }')" \
        "$ps / $(awk -v k="$pk" 'BEGIN { printf "%.1f", k / 1024 }')" \
        "$(awk -v a="$pk" -v b="$ok" 'BEGIN { printf "%.1f", (a - b) / 1024 }')"
    rm -f "$out"
done
