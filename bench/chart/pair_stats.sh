# pair_stats.sh - sourced by the benchmarks that time our command beside a peer's in turns.
#
# pair_stats FILE [DIGITS]: FILE holds a line per run, "SECONDS KIB"; prints "MIN MEDIAN MIB", the seconds'
# minimum and median with DIGITS decimals (3 unless told) and the median of the peak memory in MiB.
pair_stats() {
    local digits=${2:-3}
    awk '{ print $1 }' "$1" | sort -g | awk -v d="$digits" '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.*f %.*f ", d, v[1], d, m }'
    awk '{ print $2 / 1024 }' "$1" | sort -g | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f\n", m }'
}
