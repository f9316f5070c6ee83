#!/usr/bin/env bash
# save_bench.sh - times opening and saving a big document the way a user does it (corvantine --headless --open
# DOC --save OUT: read, linked, written beside its place, synced and put in place) against cp of the same file,
# in one run, taking turns, and prints the ratio (the goal: at most 3x cp).
#
#   bench/fileio/save_bench.sh [BUILD_DIR] [RUNS] [ROWS] [COLUMNS] [CHART]
#
# The document is made once, in a scratch folder, by the chart command: a data sheet of ROWS x COLUMNS numbers
# (default 31,999 x 200 and a header row) and a chart of its columns, CHART (default column: the saved page
# holds a polygon for every column, a 705 MB document; scatter holds a symbol for every point instead). Each
# command runs RUNS times (default 7) after one warm-up, taking turns; the figures are the minimum and the
# median of wall seconds. cp is given its own fresh target each time, and so is the save; the folder is on
# the same volume for both (TMPDIR, /tmp unless set). Also cp followed by a sync of the copy and its folder
# (fsync of the two, as a save syncs its new file and the folder it is put into), the floor of a save that
# makes its file durable (cp itself does not sync). Not a sync of the whole volume: that would wait for every
# other writer's data. Needs three times the document's size free in TMPDIR.
#
# OTHER_BUILD=DIR (a second build, such as one of the commit before a change) runs that build's open + save
# too, in the same turns, so that the two are timed under the same load; the two saved files are then
# compared byte for byte (the script fails when they differ). The copy is gone before either save runs, so
# the folder still holds at most three documents' worth.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-7}
rows=${3:-32000}
columns=${4:-201}
chart=${5:-column}
corvantine=$build/bin/corvantine
[ -x "$corvantine" ] || { echo "save_bench: build the corvantine target first ($corvantine)" >&2; exit 1; }
other=${OTHER_BUILD:+$OTHER_BUILD/bin/corvantine}
[ -z "$other" ] || [ -x "$other" ] || { echo "save_bench: no corvantine in OTHER_BUILD ($other)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/save-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The cells: a header row of series names, then rows of numbers, the first column the x values.
awk -v rows="$rows" -v columns="$columns" 'BEGIN {
    line = ""; for (c = 1; c < columns; ++c) line = line "\ts" c; print line
    for (r = 1; r < rows; ++r) {
        line = r; for (c = 1; c < columns; ++c) line = line "\t" ((r * 7919 + c * 104729) % 100000) / 100
        print line
    }
}' > "$work/cells.txt"
"$corvantine" --headless --chart "$chart" --cells "$work/cells.txt" --save "$work/doc.qv7" >/dev/null
rm -f "$work/cells.txt"
bytes=$(stat -c %s "$work/doc.qv7")

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minimum() { sort -g | head -1; }

: > "$work/cp"; : > "$work/cpsync"; : > "$work/save"; : > "$work/open"; : > "$work/othersave"
for run in $(seq 0 "$runs"); do
    rm -f "$work/copy.qv7" "$work/saved.qv7" "$work/othersaved.qv7"
    start=$(now); cp "$work/doc.qv7" "$work/copy.qv7"; end=$(now)
    [ "$run" -gt 0 ] && echo "$end - $start" | bc -l >> "$work/cp"
    rm -f "$work/copy.qv7"
    start=$(now); cp "$work/doc.qv7" "$work/copy.qv7"; sync "$work/copy.qv7" "$work"; end=$(now)
    [ "$run" -gt 0 ] && echo "$end - $start" | bc -l >> "$work/cpsync"
    rm -f "$work/copy.qv7"
    start=$(now); "$corvantine" --headless --open "$work/doc.qv7" --save "$work/saved.qv7"; end=$(now)
    [ "$run" -gt 0 ] && echo "$end - $start" | bc -l >> "$work/save"
    if [ -n "$other" ]; then
        [ "$run" -eq "$runs" ] || rm -f "$work/saved.qv7"   # the last run's is kept to compare
        start=$(now); "$other" --headless --open "$work/doc.qv7" --save "$work/othersaved.qv7"; end=$(now)
        [ "$run" -gt 0 ] && echo "$end - $start" | bc -l >> "$work/othersave"
    fi
    start=$(now); "$corvantine" --headless --open "$work/doc.qv7"; end=$(now)
    [ "$run" -gt 0 ] && echo "$end - $start" | bc -l >> "$work/open"
done
printf 'document %d bytes (%d x %d sheet and its %s chart); %d runs, load %s\n' "$bytes" "$rows" "$columns" \
    "$chart" "$runs" "$(cut -d' ' -f1-3 /proc/loadavg)"
whats="cp cpsync save open"
[ -z "$other" ] || whats="$whats othersave"
for what in $whats; do
    printf '%-12s min %.3f s   median %.3f s\n' "$what" "$(minimum < "$work/$what")" "$(median < "$work/$what")"
done
printf 'open + save / cp: min %.2f median %.2f   / cp + sync: min %.2f median %.2f\n' \
    "$(echo "$(minimum < "$work/save") / $(minimum < "$work/cp")" | bc -l)" \
    "$(echo "$(median < "$work/save") / $(median < "$work/cp")" | bc -l)" \
    "$(echo "$(minimum < "$work/save") / $(minimum < "$work/cpsync")" | bc -l)" \
    "$(echo "$(median < "$work/save") / $(median < "$work/cpsync")" | bc -l)"
if [ -n "$other" ]; then
    printf 'other build / this build: min %.2f median %.2f\n' \
        "$(echo "$(minimum < "$work/othersave") / $(minimum < "$work/save")" | bc -l)" \
        "$(echo "$(median < "$work/othersave") / $(median < "$work/save")" | bc -l)"
    if cmp -s "$work/saved.qv7" "$work/othersaved.qv7"; then
        echo 'the two builds saved the same bytes'
    else
        echo 'save_bench: the two builds saved different bytes' >&2
        exit 1
    fi
fi
