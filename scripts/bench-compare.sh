#!/bin/bash
# This build's benchmarks beside an older commit's, measured in one sitting on one pinned core.
#
#   bash scripts/bench-compare.sh COMMIT [FILTER]
#     COMMIT  the older build's commit (a detached worktree of it is made in ../zarvo-bench-COMMIT)
#     FILTER  a --benchmark_filter pattern; default: the wiring and schematic view benchmarks and
#             the label layout
#   CORE=N    the core both run on (default 7); RUNS=N rounds (default 3), old and new alternating
#
# Both trees are built in Release in their own build-bench folder. The old build lacks benchmarks
# added since: copy their sources into its bench/ folder first (they build against the old tree
# when they use only what it has) and run the script again.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:?usage: bash scripts/bench-compare.sh COMMIT [FILTER]}
filter=${2:-'BM_RealLabelLayout|BM_RealView|BM_RealPanel|BM_ViewSimulationTickOnePercent|BM_ViewRepaint'}
core=${CORE:-7}
runs=${RUNS:-3}
old="../zarvo-bench-$(git rev-parse --short "$commit")"
[ -d "$old" ] || git worktree add --detach "$old" "$commit" >/dev/null
for tree in . "$old"; do
    if [ ! -f "$tree/build-bench/build.ninja" ]; then
        cmake -S "$tree" -B "$tree/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARVO_TESTS=OFF >/dev/null
    fi
    ninja -C "$tree/build-bench" zarvo_bench >/dev/null
done
for round in $(seq "$runs"); do
    for tree in "$old" .; do
        echo "== $([ "$tree" = . ] && echo new || echo "old $commit"), round $round"
        taskset -c "$core" "$tree/build-bench/bench/zarvo_bench" --benchmark_filter="$filter" 2>/dev/null | grep '^BM_'
    done
done
