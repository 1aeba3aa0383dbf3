#!/bin/bash
# The cost of one simulation step on the generated ladders, two ways:
#   - wall time, the best of several runs (a shared machine's neighbours make single runs swing
#     by half and more);
#   - instructions per element and step, counted by callgrind: the same for the same binary
#     whatever the machine is doing, so it shows small changes that wall time hides;
#   - last-level cache misses per step, from callgrind's model of a 16 MB cache (LL=bytes to
#     change it): where the drawing outgrows the cache, this is what the wall time follows;
#   - for the ladders, the best wall time of BM_EngineStep_LadderMemoryFloor in the same rounds:
#     the same drawing only walked, the least the memory lets a step cost at that moment.
#
#   bash scripts/bench-step.sh [BENCHMARK] [SIZE ...]
#     BENCHMARK  BM_EngineStep_Ladder (default), BM_EngineStep_Islands or BM_EngineStep_LadderWholeMap
#     SIZE       elements; default 1000 10000 40000
#   ROUNDS=N     wall-time runs per size (default 5); BUILD=dir (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."

bench=${1:-BM_EngineStep_Ladder}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 10000 40000)
rounds=${ROUNDS:-5}
build=${BUILD:-build-bench}

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVO_TESTS=OFF >/dev/null
fi
ninja -C "$build" zarvo_bench >/dev/null
program="$build/bench/zarvo_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The best wall time in µs of one benchmark run, kept in the variable named by $2.
best_of() {
    local t
    t=$("$program" --benchmark_filter="^$1\$" --benchmark_min_time=0.3 --benchmark_format=csv 2>/dev/null |
        awk -F, '/^"BM/ {print $3}')
    if [ -z "${!2}" ] || awk -v a="$t" -v b="${!2}" 'BEGIN {exit !(a < b)}'; then printf -v "$2" '%s' "$t"; fi
}

printf '%-32s %10s %10s %16s %16s\n' "benchmark" "best µs" "floor µs" "instr/element" "LL misses/step"
for n in "${sizes[@]}"; do
    best=""
    floor=""
    for _ in $(seq "$rounds"); do
        best_of "$bench/$n" best
        if [ "$bench" != BM_EngineStep_Islands ]; then best_of "BM_EngineStep_LadderMemoryFloor/$n" floor; fi
    done
    [ -n "$floor" ] || floor="-"
    instr="-"
    misses="-"
    if command -v valgrind >/dev/null; then
        # Only the steps are counted: the ladder's 50 steps before measuring and the measured ones.
        valgrind --tool=callgrind --cache-sim=yes --LL="${LL:-16777216},16,64" --toggle-collect='CSimEngine::Step()' \
            --callgrind-out-file="$work/out" \
            "$program" --benchmark_filter="^$bench/$n\$" --benchmark_min_time=0 >"$work/log" 2>&1
        steps=$(awk -v b="$bench/$n" '$1 == b {print 50 + $(NF - 1)}' "$work/log")
        totals=$(callgrind_annotate --show=Ir,DLmr,DLmw "$work/out" 2>/dev/null |
            awk '/PROGRAM TOTALS/ && !done {gsub(",", ""); print $1, $3 + $5; done = 1}')
        instr=$(awk -v t="${totals% *}" -v s="$steps" -v n="$n" 'BEGIN {printf "%.0f", t / s / n}')
        misses=$(awk -v m="${totals#* }" -v s="$steps" 'BEGIN {printf "%.0f", m / s}')
    fi
    printf '%-32s %10.1f %10s %16s %16s\n' "$bench/$n" "$best" "$floor" "$instr" "$misses"
done
