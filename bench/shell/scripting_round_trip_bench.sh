#!/usr/bin/env bash
# scripting_round_trip_bench.sh - a chart asked for by a script over the session bus, beside the headless chart
# command making the same chart from the same cells.
#
#   bench/shell/scripting_round_trip_bench.sh [BUILD_DIR] [RUNS]
#
# Both make a column chart of one cells file into a PDF file:
#   command    corvantine --headless --chart column --cells CELLS --out OUT.pdf   (one whole process)
#   bus        against corvantine --headless --serve on a private bus (dbus-run-session): gdbus calls
#              'GDAT' (the cells file, tab-delimited), 'SOTY' ('PDF ' into OUT.pdf) and 'PLOT' "Column",
#              timed together, each call a gdbus process as a script runs it
# Cases: "quarters" (12 rows, 4 series: what a report charts) and "year" (365 rows, 4 series).
# The two take turns, RUNS times each (default 7) after one warm-up; the figures are the medians of wall
# seconds, and the ratio bus / command (the issue's ceiling: 1.5).
set -euo pipefail

if [ -z "${CORVANTINE_BENCH_ON_BUS:-}" ]; then
    export CORVANTINE_BENCH_ON_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-7}
ours=$build/bin/corvantine
[ -x "$ours" ] || { echo "missing $ours: build the corvantine target" >&2; exit 2; }

work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config

python3 - "$work" <<'PY'
import random, sys
random.seed(7)
for name, rows in (("quarters", 12), ("year", 365)):
    with open(f"{sys.argv[1]}/{name}.txt", "w") as f:
        f.write("\tNorth\tSouth\tEast\tWest\n")
        for r in range(rows):
            f.write(f"P{r + 1}\t" + "\t".join(f"{random.uniform(10, 90):.1f}" for _ in range(4)) + "\n")
PY

"$ours" --headless --serve > "$work/serve.out" 2> "$work/serve.err" &
server=$!
for _ in $(seq 1 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.corvantine.Corvantine.Scripting 2>/dev/null | grep -q true && break
    sleep 0.1
done

send() {
    gdbus call --session --dest org.corvantine.Corvantine.Scripting --object-path /org/corvantine/Corvantine/Scripting \
        --method org.corvantine.Corvantine.Scripting.Send "$@" > /dev/null
}

now() { date +%s.%N; }

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

for case in quarters year; do
    cells=$work/$case.txt
    : > "$work/command.times"
    : > "$work/bus.times"
    for run in $(seq 0 "$runs"); do
        start=$(now)
        "$ours" --headless --chart column --cells "$cells" --out "$work/command.pdf" > /dev/null
        end=$(now)
        [ "$run" -gt 0 ] && echo "$end - $start" | bc >> "$work/command.times"
        start=$(now)
        send DAZO GDAT "{'IDTY': ('enum', <'TABD'>), 'IFYL': ('file', <'$cells'>)}"
        send DAZO SOTY "{'----': ('enum', <'PDF '>), 'TFIL': ('file', <'$work/bus.pdf'>)}"
        send DAZO PLOT "{'----': ('utf8', <'Column'>)}"
        end=$(now)
        [ "$run" -gt 0 ] && echo "$end - $start" | bc >> "$work/bus.times"
    done
    command=$(median < "$work/command.times")
    bus=$(median < "$work/bus.times")
    pages=$(pdfinfo "$work/bus.pdf" | awk '/^Pages:/ {print $2}')
    printf "%-9s command %.3f s   bus round trip %.3f s   ratio %.2f   (bus PDF pages: %s)\n" \
        "$case" "$command" "$bus" "$(echo "$bus / $command" | bc -l)" "$pages"
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
send aevt quit "{}"
wait "$server"
server=
