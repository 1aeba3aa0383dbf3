# Sourced by test-asan.sh and fuzz-ci.sh: the one clang build that serves both the sanitizer suite
# and the fuzz targets (ASAN_BUILD_DIR, build-asan by default). Every library is built with
# AddressSanitizer, UBSan and libFuzzer's coverage instrumentation, the tests and the fuzz targets
# link the same objects, so the tree is compiled once for both stages.
ASAN_BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
asan_configure() {
  # -O1 with line tables only (-g1): the sanitizers' own advice for useful reports at a tolerable
  # speed; the fuzz targets run several times faster than unoptimised, the suite too.
  CC=clang CXX=clang++ cmake -S . -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DZARVO_ASAN=ON -DZARVO_FUZZ=ON -DZARVO_TESTS=ON -DZARVO_BENCH=OFF
}
