#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan (clang, in build-asan, the build the fuzz targets
# share: scripts/asan-config.sh) and runs every test there. Any sanitizer report fails the run: memory
# errors and undefined behaviour stop the program, and leaks fail it at exit, except the third-party
# ones listed in scripts/lsan.supp (leaks) and scripts/asan.supp (the rest). ASAN_BUILD_DIR picks
# another build folder; JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/ccache-env.sh
source scripts/asan-config.sh
jobs=${JOBS:-$(nproc)}
# Set before building: the content generators run sanitized during the build too.
# The few third-party reports the suite ignores are listed, narrowly, in scripts/asan.supp.
export ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=0:suppressions=$PWD/scripts/asan.supp:$ASAN_TLS_OPTIONS"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
asan_configure
cmake --build "$ASAN_BUILD_DIR" -j "$jobs"
cd "$ASAN_BUILD_DIR"

# The test programs run whole, each split into as many shards as there are jobs, instead of one
# process per test as CTest runs them in the normal suite: a sanitized program takes about a second
# to start and to check for leaks at exit, which for 1,500 tests was most of this stage. The normal
# suite keeps every test in a process of its own, so a test that depends on another's leftovers
# still fails there.
export QT_QPA_PLATFORM=offscreen ALSOFT_DRIVERS=null ZARVO_INSTALL_DIR="$PWD/share/zarvo"
# The editors' random-sequence tests try a tenth of their sequences here: the same seed, so the
# sequences are the first of the normal suite's, run under the sanitizers.
export ZARVO_RANDOM_SCALE="${ZARVO_RANDOM_SCALE:-0.1}"
shard_logs=$(mktemp -d)
run_shard() {
    local program=$1 index=$2 total=$3
    local log="$shard_logs/$(basename "$program").$index.log"
    local start=$SECONDS
    if ! (cd tests && GTEST_TOTAL_SHARDS=$total GTEST_SHARD_INDEX=$index timeout 1800 "$program") >"$log" 2>&1; then
        echo "FAILED: $program, shard $index of $total"
        cat "$log"
        cp "$log" "$shard_logs/failed.$(basename "$program").$index.log"
        return 1
    fi
    echo "$(basename "$program") shard $index/$total: $(grep -c '^\[       OK \]' "$log") tests in $((SECONDS - start)) s"
}
export -f run_shard
export shard_logs
status=0
find "$PWD/tests" -maxdepth 1 -name '*_tests' ! -name '*_x11_tests' -type f -executable | sort | while read -r program; do
    for ((i = 0; i < jobs; i++)); do echo "$program $i $jobs"; done
done | xargs -P "$jobs" -n 3 bash -c 'run_shard "$@"' _ || status=1
# The tests on a display keep every core busy themselves and wait for the window manager, so they run
# after the shards, one program at a time and unsplit, as the normal suite runs them alone. The
# programs they start (vorbel and the plug-in) run under the same checks, the strict string check
# included; only the X keyboard library's bounded strndup is suppressed (scripts/asan.supp).
for program in $(find "$PWD/tests" -maxdepth 1 -name '*_x11_tests' -type f -executable | sort); do
    run_shard "$program" 0 1 || status=1
done
# Everything else CTest knows (the layering checks, the fuzz targets' short runs).
ctest --output-on-failure -j "$jobs" -LE gtest || status=1
# A failing shard's whole log lies among the others' lines above; its failures and its last lines
# (where a sanitizer's report at exit stands) are repeated here, at the end of the output.
for failed in "$shard_logs"/failed.*.log; do
    [ -e "$failed" ] || continue
    echo "==================== $(basename "$failed" .log | sed 's/^failed\.//') ===================="
    grep -E '^\[  FAILED  \]|Failure$|ERROR: |runtime error|Tracer caught|SUMMARY: ' "$failed" | head -40 || true
    echo "---- last lines ----"
    tail -n 30 "$failed"
done
rm -rf "$shard_logs"
exit $status
