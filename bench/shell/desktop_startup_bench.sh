#!/usr/bin/env bash
# desktop_startup_bench.sh - the desktop's start-up: milliseconds from starting corvantine to its first window
# on an X server of the script's own (Xvfb, 1280 x 800), with no window manager and then under openbox where
# it is installed. The starts share a configuration home of the script's own (the warm-up writes the
# preferences file there, as a user's first start does) and have no session bus; the program is ended once
# the window shows. The goal: the first window within 300 ms.
#
#   bench/shell/desktop_startup_bench.sh [BUILD_DIR] [RUNS]
#
# RUNS starts (default 11) after a warm-up; the minimum and median, with the load average before and after.
#
# Needs: Xvfb, corvantine and first_window_time built in BUILD_DIR (openbox optional).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-11}
ours=$build/bin/corvantine
timer=$build/bench/first_window_time
for f in "$ours" "$timer"; do
    [ -x "$f" ] || { echo "missing $f: build the corvantine and first_window_time targets" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "missing Xvfb" >&2; exit 2; }

work=$(mktemp -d)
server=
manager=
cleanup() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
export GDK_BACKEND=x11 GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1

measure() {
    local label=$1 times=$work/$1
    local load_before
    load_before=$(cut -d' ' -f1 /proc/loadavg)
    for run in $(seq 0 "$runs"); do
        mkdir -p "$work/config"
        XDG_CONFIG_HOME=$work/config "$timer" "$ours" >"$work/one" 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
        [ "$run" = 0 ] || cut -d' ' -f1 "$work/one" >>"$times"   # the warm-up counts for nothing
        window=$(cut -d' ' -f2 "$work/one")
    done
    sort -g "$times" | awk -v label="$label" -v n="$runs" -v lb="$load_before" -v la="$(cut -d' ' -f1 /proc/loadavg)" \
        '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
           printf "%-16s min %.0f ms  median %.0f ms  (%d starts; load average %s to %s)\n", label, v[1], m, n, lb, la }'
    echo "                 the first window shown: $window"
}
measure "no window manager"
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 0.5
    measure "openbox"
fi
