#!/usr/bin/env bash
# import_bench.sh - times the headless import of a 1,000,000-cell workbook written by another producer
# (openpyxl, write-only: 100,000 rows x 10 columns of full-precision doubles and dates) against cellpump
# converting the same sheet alone, and prints the ratio (the import should stay within 1.5x).
#
#   bench/fileio/import_bench.sh [BUILD_DIR] [RUNS]
#
# The import runs cellpump once (the first sheet, asked for by number), reads the text as it is written and writes
# the cells to standard output (thrown away here); a sheet keeps rows 0 to 31,999, so the rest of the
# workbook's rows are converted by cellpump but not kept. Each command runs RUNS times (default 3) after
# one warm-up, taking turns; the figures are medians of wall seconds, and of processor seconds (user and
# system, the import's helper included), which a loaded machine disturbs less.
# Needs Debian's python3-openpyxl (scripts/install-deps) and the corvantine and cellpump targets built.
#
# Figures (15 cores, RelWithDebInfo; medians of 7, the builds run one after the other; load from uptime):
#   load  build                                  wall: import / cellpump  ratio  processor ratio
#   5.6   before (one thread, text read at end)  0.40 / 0.16 s            2.50   1.36
#   5.6   after                                  0.22 / 0.16 s            1.38   1.44
#   5.4   before                                 0.35 / 0.17 s            2.06   1.23
#   5.4   after                                  0.28 / 0.20 s            1.40   1.40
#   4.5   after, with main's faster start-up     0.21 / 0.17 s            1.24   1.39
# perf stat, 10 runs each at load 5.6: after 0.276 s and 0.309 s against cellpump's 0.223 s and 0.218 s
# (1.24 and 1.42), before 0.452 s.
# What "after" changed: the import reads cellpump's text while cellpump writes it (the first 32,001 rows
# are parsed and stored, the cells cleaned up and their text made, on several threads, before cellpump
# ends). What the import does after cellpump ends takes about 0.02 s: confirming that cellpump's finished
# output begins with the bytes read, removing its folder, and writing the text to standard output. The
# process's start-up before it runs cellpump (the empty `corvantine --headless`) was 0.042 s (perf stat,
# 20 runs, load 5.6) and is 0.019 s with the faster start-up (load 4.5): with the 0.02 s after cellpump,
# most of what is left above cellpump's own time.

set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-3}
corvantine=$build/bin/corvantine
cellpump=$build/bin/cellpump
for tool in "$corvantine" "$cellpump"; do
    [ -x "$tool" ] || { echo "missing $tool: build the corvantine and cellpump targets" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
book=$work/numbers.xlsx
/usr/bin/python3 "$here/../cellpump/make_other_workbooks.py" openpyxl numbers "$book" 100000

seconds() {   # "wall processor" seconds of one run of the command
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null 2>&1
    awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/time"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

seconds "$corvantine" --headless --import "$book" >/dev/null
seconds "$cellpump" -f "$book" -w 0 -o "$work/out.txt" >/dev/null
imports=() pumps=() importCpu=() pumpCpu=()
for ((k = 0; k < runs; ++k)); do
    read -r wall cpu < <(seconds "$corvantine" --headless --import "$book")
    imports+=("$wall") importCpu+=("$cpu")
    read -r wall cpu < <(seconds "$cellpump" -f "$book" -w 0 -o "$work/out.txt")
    pumps+=("$wall") pumpCpu+=("$cpu")
done
import=$(printf '%s\n' "${imports[@]}" | median)
pump=$(printf '%s\n' "${pumps[@]}" | median)
icpu=$(printf '%s\n' "${importCpu[@]}" | median)
pcpu=$(printf '%s\n' "${pumpCpu[@]}" | median)
printf 'import %.3f s, cellpump -o %.3f s, ratio %.2f (limit 1.5)\n' "$import" "$pump" "$(echo "$import / $pump" | bc -l)"
printf 'processor: import %.2f s, cellpump -o %.2f s, ratio %.2f\n' "$icpu" "$pcpu" "$(echo "$icpu / $pcpu" | bc -l)"
