#!/usr/bin/env bash
# cellpump_bench.sh - times cellpump converting large XML workbooks written by three producers, side
# by side with xlsx2csv, and against the floor of merely inflating the parts it must read.
#
#   bench/cellpump/cellpump_bench.sh [BUILD_DIR] [RUNS] [BOOK_DIR]
#
# Producers: our own writer (cellpump_makeworkbooks, libxlsxwriter: dimension, shared strings),
# openpyxl in write-only mode (make_other_workbooks.py: no dimension, t="n" on every number, inline
# strings) and gnumeric's ssconvert turning a CSV into xlsx (indented XML, 21-digit numbers, inline
# strings). Cases: "numbers", 100,000 rows x 10 columns of full-precision doubles, money, counts and
# dates; "strings", 200,000 distinct texts of a few words (accented and CJK letters among them), 10
# to a row. The workbooks are made in BOOK_DIR when missing there (default: a temporary folder).
#
# Each command runs RUNS times (default 5) after one warm-up, the commands taking turns; the figures
# are medians of wall seconds, of cellpump's processor seconds (user and system, all threads: on a
# busy machine the wall seconds of a program on several threads suffer most) and of its peak
# resident memory (/usr/bin/time), beside the bytes of the sheet's XML and of all the XML read (the
# sheet and the shared strings). Both converters write their
# text to a file. The floor is "gsf cat" of the sheet part (and of the shared strings), inflating with
# the same zlib through libgsf and throwing the bytes away.
#
# Needs (Debian): apt-get install xlsx2csv libgsf-bin time python3-openpyxl gnumeric
# and the cellpump and cellpump_makeworkbooks targets built in BUILD_DIR.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-5}
books=${3:-}
cellpump=$build/bin/cellpump
maker=$build/bench/cellpump_makeworkbooks
python=/usr/bin/python3   # Debian's, which python3-openpyxl installs into
for tool in "$cellpump" "$maker"; do
    [ -x "$tool" ] || { echo "missing $tool: build the cellpump and cellpump_makeworkbooks targets" >&2; exit 2; }
done
for tool in xlsx2csv gsf ssconvert /usr/bin/time; do
    command -v "$tool" >/dev/null ||
        { echo "missing $tool (Debian: apt-get install xlsx2csv libgsf-bin gnumeric time)" >&2; exit 2; }
done
"$python" -c 'import openpyxl' 2>/dev/null ||
    { echo "missing openpyxl for $python (Debian: apt-get install python3-openpyxl)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
books=${books:-$work}
mkdir -p "$books"

# make PRODUCER KIND: the workbook's path, made when missing
make() {
    local producer=$1 kind=$2 book=$books/$1-$2.xlsx count
    count=$([ "$kind" = numbers ] && echo 100000 || echo 200000)
    if [ ! -s "$book" ]; then
        case $producer in
        ours) "$maker" "$kind" "$book" "$count" ;;
        openpyxl) "$python" "$here/make_other_workbooks.py" openpyxl "$kind" "$book" "$count" ;;
        gnumeric)
            "$python" "$here/make_other_workbooks.py" csv "$kind" "$work/$kind.csv" "$count"
            ssconvert "$work/$kind.csv" "$book" 2>/dev/null ;;
        esac
    fi
    echo "$book"
}

# median of the numbers on standard input
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: one run, appending "seconds peak-KiB processor-seconds" to $work/NAME.times
measure() {
    local name=$1; shift
    /usr/bin/time -f "%e %M %U %S" -o "$work/one.time" "$@" >/dev/null 2>&1
    awk '{ print $1, $2, $3 + $4 }' "$work/one.time" >> "$work/$name.times"
}

printf "%-9s %-8s %9s %8s %9s %7s %8s %7s %10s %11s %11s\n" \
    producer case cellpump cpu xlsx2csv ratio floor /floor "peak KiB" "sheet XML" "all XML"
for producer in ours openpyxl gnumeric; do
    for kind in numbers strings; do
        book=$(make "$producer" "$kind")
        parts=(xl/worksheets/sheet1.xml)
        gsf list "$book" | grep -q 'xl/sharedStrings.xml$' && parts+=(xl/sharedStrings.xml)
        sheetBytes=$(gsf cat "$book" "${parts[0]}" | wc -c)
        xmlBytes=$(for p in "${parts[@]}"; do gsf cat "$book" "$p"; done | wc -c)
        rm -f "$work"/*.times
        for ((i = 0; i <= runs; i++)); do
            measure cellpump "$cellpump" -f "$book" -w 0 -o "$work/out.txt"
            measure xlsx2csv xlsx2csv "$book" "$work/out.csv"
            measure floor sh -c 'for p in "$@"; do gsf cat "'"$book"'" "$p"; done >/dev/null' floor "${parts[@]}"
            if [ "$i" -eq 0 ]; then rm -f "$work"/*.times; fi   # the warm-up is not counted
        done
        a=$(cut -d' ' -f1 "$work/cellpump.times" | median)
        b=$(cut -d' ' -f1 "$work/xlsx2csv.times" | median)
        f=$(cut -d' ' -f1 "$work/floor.times" | median)
        peak=$(cut -d' ' -f2 "$work/cellpump.times" | median)
        cpu=$(cut -d' ' -f3 "$work/cellpump.times" | median)
        awk -v p="$producer" -v k="$kind" -v a="$a" -v c="$cpu" -v b="$b" -v f="$f" -v m="$peak" -v s="$sheetBytes" \
            -v x="$xmlBytes" 'BEGIN { printf "%-9s %-8s %8.3fs %7.2fs %8.3fs %6.1fx %7.3fs %6.2fx %10s %11s %11s\n",
                                      p, k, a, c, b, b / a, f, a / f, m, s, x }'
    done
done
