#!/usr/bin/env bash
# org_chart_bench.sh - times the organisation chart command as a user runs it:
#   corvantine --headless --chart organization --cells FILE --out PAGE.pdf
# over outlines of a company six levels deep (a head, then departments, teams and people, every level about
# m times the one above, each item reporting to a random item of the level above; fixed seed), of 1,250
# and 5,000 boxes, beside a chart of one box (start-up, resources, fonts, the file). 5,000 boxes should take
# at most two seconds, and four times the boxes at most five times the time.
#
#   bench/chart/org_chart_bench.sh [BUILD_DIR] [RUNS]
#
# The commands take turns, RUNS times each (default 5) after one warm-up; the figures are the medians of wall
# seconds and of peak resident memory (/usr/bin/time %e %M).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-5}
ours=$build/bin/corvantine
[ -x "$ours" ] || { echo "missing $ours: build the corvantine target" >&2; exit 2; }
for tool in python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

company() {
    python3 - "$1" "$2" <<'PY'
import random, sys
count = int(sys.argv[1]); random.seed(6)
m = 1.0
while sum(m ** k for k in range(6)) < count:
    m += 0.01
per, made = [1], 1
for level in range(1, 6):
    n = count - made if level == 5 else min(count - made, int(per[-1] * m + 0.5))
    per.append(n); made += n
children = [[[] for _ in range(per[l])] for l in range(5)]
for l in range(5):
    for i in range(per[l + 1]):
        children[l][random.randrange(per[l])].append(i)
rows, stack = [], [(0, 0)]
while stack:
    level, item = stack.pop()
    rows.append("\t" * level + "Person %d.%d" % (level, item))
    if level < 5:
        stack.extend((level + 1, c) for c in reversed(children[level][item]))
open(sys.argv[2], "w").write("\n".join(rows) + "\n")
PY
}
company 1 "$work/one.txt"
company 1250 "$work/c1250.txt"
company 5000 "$work/c5000.txt"

cases=(one c1250 c5000)
declare -A times mems
run() {
    /usr/bin/time -f "%e %M" -o "$work/time" "$ours" --headless --chart organization --cells "$work/$1.txt" \
        --out "$work/$1.pdf" >/dev/null
    read -r t m < "$work/time"
    times[$1]+="$t "
    mems[$1]+="$m "
}
for c in "${cases[@]}"; do run "$c"; done   # warm-up
times=(); mems=()
for ((r = 0; r < runs; ++r)); do
    for c in "${cases[@]}"; do run "$c"; done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
printf "%-8s %10s %10s\n" case seconds MiB
for c in "${cases[@]}"; do
    t=$(echo "${times[$c]}" | median)
    m=$(echo "${mems[$c]}" | median)
    printf "%-8s %10s %10.1f\n" "$c" "$t" "$(echo "$m / 1024" | bc -l)"
done
t1=$(echo "${times[c1250]}" | median)
t5=$(echo "${times[c5000]}" | median)
echo "5,000 boxes: $t5 s (limit 2 s); 5,000 / 1,250: $(echo "$t5 / $t1" | bc -l | cut -c1-4) (limit 5)"
