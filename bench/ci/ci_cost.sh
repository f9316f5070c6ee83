#!/usr/bin/env bash
# ci_cost.sh [cold|warm] [REV] [CPUS] - times CI as it runs: `.ci/run` on a clean clone of REV (default HEAD),
# pinned to the CPUS given (default 0,1: a two-core machine), and prints the whole run's wall and CPU time with
# the phases that scripts/test reports (install, build, each test pass).
#   cold  an empty compiler cache, as on a new machine
#   warm  the compiler cache that a build of REV with CI's compiler (clang, .ci/run) fills: REV is first built
#         in a second clean clone with every core (not timed; nearly free when such a build of REV already
#         filled it)
# Packages are as the machine has them; a new machine's first run also installs them (scripts/install-deps).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
mode=${1:-warm}
rev=$(git -C "$root" rev-parse "${2:-HEAD}")
cpus=${3:-0,1}
case $mode in cold|warm) ;; *) echo "usage: ci_cost.sh [cold|warm] [REV] [CPUS]" >&2; exit 2 ;; esac

work=$(mktemp -d /tmp/ci-cost.XXXXXX)
trap 'rm -rf "$work"' EXIT
clone() {
    git clone -q --no-checkout "$root" "$1"
    git -C "$1" checkout -q --detach "$rev"
}
if [ "$mode" = cold ]; then
    export CCACHE_DIR="$work/ccache"
else
    clone "$work/developer"
    CC=clang CXX=clang++ CORVANTINE_DEBUG_INFO=OFF "$work/developer/scripts/build" >"$work/developer.log" 2>&1 || { tail -20 "$work/developer.log"; exit 1; }
    rm -rf "$work/developer"
fi
clone "$work/ci"
echo "ci_cost: $mode, ${rev:0:10}, CPUs $cpus ($(taskset -c "$cpus" nproc) cores), load $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
( cd "$work/ci" && CI=true /usr/bin/time -o "$work/time" -f "%e %U %S" taskset -c "$cpus" bash .ci/run ) \
    >"$work/log" 2>&1 || status=$?
grep -E "^test: " "$work/log" || true
read -r wall user sys <"$work/time"
awk -v r="$([ $status -eq 0 ] && echo passed || echo "FAILED ($status)")" -v w="$wall" -v u="$user" -v s="$sys" \
    'BEGIN { printf "ci_cost: .ci/run %s: %.0f s wall (%.1f min), %.0f s user + %.0f s system CPU\n", r, w, w / 60, u, s }'
[ $status -eq 0 ] || { tail -30 "$work/log"; exit 1; }
