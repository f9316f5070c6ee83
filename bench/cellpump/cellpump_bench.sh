#!/usr/bin/env bash
# cellpump_bench.sh - times cellpump converting large XML workbooks, side by side with xlsx2csv, and
# against the floor of merely inflating the parts it must read.
#
#   bench/cellpump/cellpump_bench.sh [BUILD_DIR] [RUNS]
#
# Two workbooks are made with cellpump_makeworkbooks (from BUILD_DIR/bench): 1,000,000 numbers
# (100,000 rows x 10 columns) and 200,000 distinct shared strings (20,000 rows x 10 columns).
# Each command runs RUNS times (default 5) after one warm-up, the commands taking turns; the
# figures are medians of wall seconds and of peak resident memory (/usr/bin/time), beside the bytes
# of the sheet's XML and of all the XML read (the sheet and the shared strings). Both converters
# write their text to a file. The floor is "gsf cat" of the sheet part (and of the shared strings),
# inflating with the same zlib through libgsf and throwing the bytes away.
set -euo pipefail

build=${1:-$(dirname "$0")/../../build}
runs=${2:-5}
cellpump=$build/bin/cellpump
maker=$build/bench/cellpump_makeworkbooks
for tool in "$cellpump" "$maker"; do
    [ -x "$tool" ] || { echo "missing $tool: build the cellpump and cellpump_makeworkbooks targets" >&2; exit 2; }
done
for tool in xlsx2csv gsf /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool (Debian: xlsx2csv, libgsf-bin, time)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" numbers "$work/numbers.xlsx" 100000 10
"$maker" strings "$work/strings.xlsx" 200000

# median of the numbers on standard input
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: one run, appending "seconds peak-KiB" to $work/NAME.times
measure() {
    local name=$1; shift
    /usr/bin/time -f "%e %M" -o "$work/one.time" "$@" >/dev/null 2>&1
    cat "$work/one.time" >> "$work/$name.times"
}

printf "%-8s %10s %10s %8s %10s %9s %10s %12s %12s\n" case cellpump xlsx2csv ratio floor "/floor" "peak KiB" "sheet XML" "all XML"
for kind in numbers strings; do
    book=$work/$kind.xlsx
    parts=(xl/worksheets/sheet1.xml)
    [ "$kind" = strings ] && parts+=(xl/sharedStrings.xml)
    sheetBytes=$(gsf cat "$book" "${parts[0]}" | wc -c)
    xmlBytes=$(for p in "${parts[@]}"; do gsf cat "$book" "$p"; done | wc -c)
    rm -f "$work"/*.times
    for ((i = 0; i <= runs; i++)); do
        measure cellpump "$cellpump" -f "$book" -w 0 -o "$work/$kind.txt"
        measure xlsx2csv xlsx2csv "$book" "$work/$kind.csv"
        measure floor sh -c 'for p in "$@"; do gsf cat "'"$book"'" "$p"; done >/dev/null' floor "${parts[@]}"
        if [ "$i" -eq 0 ]; then rm -f "$work"/*.times; fi   # the warm-up is not counted
    done
    a=$(cut -d' ' -f1 "$work/cellpump.times" | median)
    b=$(cut -d' ' -f1 "$work/xlsx2csv.times" | median)
    f=$(cut -d' ' -f1 "$work/floor.times" | median)
    peak=$(cut -d' ' -f2 "$work/cellpump.times" | median)
    awk -v k="$kind" -v a="$a" -v b="$b" -v f="$f" -v p="$peak" -v s="$sheetBytes" -v x="$xmlBytes" \
        'BEGIN { printf "%-8s %9.3fs %9.3fs %7.1fx %9.3fs %8.1fx %10s %12s %12s\n", k, a, b, b / a, f, a / f, p, s, x }'
done
