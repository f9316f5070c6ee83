#!/usr/bin/env bash
# print_peer_bench.sh - times printing a data sheet to PDF the way a user does it, `corvantine --headless
# --open DOC --print OUT.pdf --view sheet`, beside the plain-text peer: enscript setting the same cells as text
# on the same paper and ps2pdf making its PDF (`enscript -q -M Letter -L 48 -o - CELLS | ps2pdf - OUT.pdf`,
# 48 lines a page so that both print 105 pages). The goal: at most 1.5 x the peer's time.
#
#   bench/document/print_peer_bench.sh [BUILD_DIR] [PAIRS] [ROWS]
#
# The sheet: ROWS rows (default 5,000, the label row included) of 3 columns, a row number and two readings
# with two and three decimals, saved once with the chart command (a scatter chart beside it). Ours prints the
# sheet view as Print does (labels, grid, one footer a page); the peer sets the tab-separated text with its
# header line a page. The two take turns, PAIRS times (default 7) after one warm-up pair, each pinned to the
# same processor when taskset is there (the last one the script may use); the figures are the minimum and the
# median of wall seconds, with the machine's load average beside them.
#
# Needs (Debian): enscript, ghostscript (ps2pdf), pdfinfo, /usr/bin/time; corvantine built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
pairs=${2:-7}
rows=${3:-5000}
ours=$build/bin/corvantine
[ -x "$ours" ] || { echo "missing $ours: build the corvantine target" >&2; exit 2; }
for tool in enscript ps2pdf pdfinfo /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool (Debian: enscript ghostscript poppler-utils time)" >&2; exit 2; }
done
pin=()
command -v taskset >/dev/null \
    && pin=(taskset -c "$(awk '/^Cpus_allowed_list:/ { n = split($2, r, "[,-]"); print r[n] }' /proc/self/status)")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v rows="$rows" 'BEGIN {
    print "x\ta\tb"
    for (r = 1; r < rows; ++r) printf "%d\t%.2f\t%.3f\n", r, (r * 7919 % 100000) / 100, (r * 104729 % 1000000) / 1000
}' > "$work/cells.txt"
"$ours" --headless --chart scatter --cells "$work/cells.txt" --save "$work/sheet.qv7" >/dev/null

# run LABEL COMMAND...: one timed run, its wall seconds appended to $work/LABEL
run() {
    local label=$1
    shift
    /usr/bin/time -f "%e" -o "$work/time" "${pin[@]}" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    cat "$work/time" >>"$work/$label"
}
ours_print() { run ours "$ours" --headless --open "$work/sheet.qv7" --print "$work/ours.pdf" --view sheet; }
peer_print() { run peer sh -c "enscript -q -M Letter -L 48 -o - '$work/cells.txt' | ps2pdf - '$work/peer.pdf'"; }

load_before=$(cut -d' ' -f1 /proc/loadavg)
ours_print; peer_print; rm -f "$work/ours" "$work/peer"   # the warm-up pair counts for nothing
for _ in $(seq "$pairs"); do
    ours_print
    peer_print
done
load_after=$(cut -d' ' -f1 /proc/loadavg)

stats() { sort -g "$work/$1" | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f %.3f", v[1], m }'; }
read -r ours_min ours_median <<<"$(stats ours)"
read -r peer_min peer_median <<<"$(stats peer)"
printf 'sheet of %d rows x 3 columns: ours %s pages, peer %s pages; %d pairs, load average %s to %s\n' "$rows" \
    "$(pdfinfo "$work/ours.pdf" | awk '/^Pages:/ { print $2 }')" "$(pdfinfo "$work/peer.pdf" | awk '/^Pages:/ { print $2 }')" \
    "$pairs" "$load_before" "$load_after"
printf 'ours  min %s s  median %s s\npeer  min %s s  median %s s\n' "$ours_min" "$ours_median" "$peer_min" "$peer_median"
awk -v a="$ours_min" -v b="$peer_min" -v c="$ours_median" -v d="$peer_median" \
    'BEGIN { printf "ours / peer: min %.2f  median %.2f\n", a / b, c / d }'
