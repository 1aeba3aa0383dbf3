#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan (clang, in build-asan, the build the fuzz targets
# share: scripts/asan-config.sh) and runs every test there. Any sanitizer report fails the run: memory
# errors and undefined behaviour stop the program, and leaks fail it at exit, except the third-party
# ones listed in scripts/lsan.supp. ASAN_BUILD_DIR picks another build folder; JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/ccache-env.sh
source scripts/asan-config.sh
jobs=${JOBS:-$(nproc)}
# Set before building: the content generators run sanitized during the build too.
export ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
asan_configure
cmake --build "$ASAN_BUILD_DIR" -j "$jobs"
cd "$ASAN_BUILD_DIR"
QT_QPA_PLATFORM=offscreen ALSOFT_DRIVERS=null ctest --output-on-failure -j "$jobs"
