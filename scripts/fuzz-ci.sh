#!/usr/bin/env bash
# Builds every fuzz target with clang and runs each for a short fixed time over its seeds
# (fuzz/corpus/<target> and the seeds the build generates); any crash, AddressSanitizer or UBSan
# report, leak or hang fails the run, and the input that caused it is kept under <build folder>/fuzz-findings.
# The targets live in the sanitizer build (scripts/asan-config.sh): after test-asan.sh they are built
# already, on their own only they and the libraries are.
# FUZZ_SECONDS sets the time per target (10), ASAN_BUILD_DIR the build folder, JOBS how many
# targets run at once (all cores). A longer run: FUZZ_SECONDS=600 bash scripts/fuzz-ci.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/ccache-env.sh
source scripts/asan-config.sh
BUILD_DIR=$ASAN_BUILD_DIR
seconds=${FUZZ_SECONDS:-10}
jobs=${JOBS:-$(nproc)}
root=$PWD
asan_configure
cmake --build "$BUILD_DIR" -j "$jobs" --target fuzz_targets
# The picture and object-stream seeds are written by the build, not kept in the tree.
cmake --build "$BUILD_DIR" --target fuzz_seed_corpus

export ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=1:$ASAN_TLS_OPTIONS"
# The libraries carry UBSan from the shared build: a report ends the target as a crash does, so that
# undefined behaviour fails the run and its input is kept, as it fails the sanitizer suite.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen ALSOFT_DRIVERS=null
findings=$root/$BUILD_DIR/fuzz-findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$findings"

run_one() {
  local exe=$1 name corpus=()
  name=$(basename "$exe")
  for d in "$root/fuzz/corpus/$name" "$root/$BUILD_DIR/fuzz/corpus/$name"; do
    if [ -d "$d" ]; then corpus+=("$d"); fi
  done
  # New inputs go to a scratch folder first, so the seeds in the tree stay as committed.
  mkdir -p "$work/$name"
  if (cd "$work" && "$exe" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -artifact_prefix="$work/$name-" "$work/$name" "${corpus[@]}") > "$work/$name.log" 2>&1; then
    echo "$name: $(grep -Eo 'Done [0-9]+ runs' "$work/$name.log" | tail -n 1)"
  else
    mkdir -p "$findings"
    cp "$work/$name.log" "$findings/"
    cp "$work/$name"-* "$findings/" 2>/dev/null || true
    echo "$name: FAILED (log and input in $findings)"
    tail -n 60 "$work/$name.log"
    touch "$work/$name.failed"
  fi
}

for exe in "$BUILD_DIR"/fuzz/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$root/$exe" &
done
wait
if compgen -G "$work/*.failed" > /dev/null; then
  echo "fuzzing found faults"
  exit 1
fi
echo "every fuzz target ran ${seconds} s without a finding"
