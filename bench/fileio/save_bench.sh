#!/usr/bin/env bash
# save_bench.sh - times opening and saving a big document the way a user does it (corvantine --headless --open
# DOC --save OUT: read, linked, written beside its place, synced and put in place) against cp of the same file,
# in one run, taking turns, and prints the ratio (the goal: at most 3x cp).
#
#   bench/fileio/save_bench.sh [BUILD_DIR] [RUNS] [ROWS] [COLUMNS]
#
# The document is made once, in a scratch folder, by the chart command: a data sheet of ROWS x COLUMNS numbers
# (default 32,000 x 256, a full sheet) and a scatter chart of its columns (the saved chart holds a symbol for
# every point). Each command runs RUNS times (default 5) after one warm-up, taking turns; the figures are
# medians of wall seconds. cp is given its own fresh target each time, and so is the save; the folder is on
# the same volume for both. Medians also of cp followed by a sync of the copy and its folder (fsync of the two,
# as a save syncs its new file and the folder it is put into), the floor of a save that makes its file durable
# (cp itself does not sync). Not a sync of the whole volume: that would wait for every other writer's data.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
rows=${3:-32000}
columns=${4:-256}
corvantine=$build/bin/corvantine
[ -x "$corvantine" ] || { echo "save_bench: build the corvantine target first ($corvantine)" >&2; exit 1; }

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
"$corvantine" --headless --chart scatter --cells "$work/cells.txt" --save "$work/doc.qv7" >/dev/null
rm -f "$work/cells.txt"
bytes=$(stat -c %s "$work/doc.qv7")

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$work/cp"; : > "$work/cpsync"; : > "$work/save"; : > "$work/open"
for run in $(seq 0 "$runs"); do
    rm -f "$work/copy.qv7" "$work/saved.qv7"
    start=$(now); cp "$work/doc.qv7" "$work/copy.qv7"; end=$(now)
    [ "$run" -gt 0 ] && echo "$end - $start" | bc -l >> "$work/cp"
    rm -f "$work/copy.qv7"
    start=$(now); cp "$work/doc.qv7" "$work/copy.qv7"; sync "$work/copy.qv7" "$work"; end=$(now)
    [ "$run" -gt 0 ] && echo "$end - $start" | bc -l >> "$work/cpsync"
    start=$(now); "$corvantine" --headless --open "$work/doc.qv7" --save "$work/saved.qv7"; end=$(now)
    [ "$run" -gt 0 ] && echo "$end - $start" | bc -l >> "$work/save"
    start=$(now); "$corvantine" --headless --open "$work/doc.qv7"; end=$(now)
    [ "$run" -gt 0 ] && echo "$end - $start" | bc -l >> "$work/open"
done
cp_s=$(median < "$work/cp"); cpsync_s=$(median < "$work/cpsync"); save_s=$(median < "$work/save"); open_s=$(median < "$work/open")
printf 'document %d bytes (%d x %d sheet and its scatter chart); medians of %d runs, load %s\n' "$bytes" "$rows" \
    "$columns" "$runs" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'cp %.3f s   cp + sync %.3f s   open + save %.3f s   open alone %.3f s   ratio to cp %.2f   to cp + sync %.2f\n' \
    "$cp_s" "$cpsync_s" "$save_s" "$open_s" "$(echo "$save_s / $cp_s" | bc -l)" "$(echo "$save_s / $cpsync_s" | bc -l)"
