# Sourced by test-asan.sh and fuzz-ci.sh: the one clang build that serves both the sanitizer suite
# and the fuzz targets (ASAN_BUILD_DIR, build-asan by default). Every library is built with
# AddressSanitizer, UBSan and libFuzzer's coverage instrumentation, the tests and the fuzz targets
# link the same objects, so the tree is compiled once for both stages.
ASAN_BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
# Part of every sanitized run's ASAN_OPTIONS. clang 14's leak checker takes a dynamic TLS block that
# starts 16 bytes into a page for one with a size header in front of it, as an older glibc laid them
# out. Where glibc 2.36 puts a block there by chance (it depends on the memory layout, even on the
# length of the program's path), the checker reads a bogus range and its tracer dies of SIGSEGV at
# exit ("Tracer caught signal 11"), after every test passed. The blocks are heap chunks the thread's
# DTV points into, so the leak check still reaches what they hold without the interception.
ASAN_TLS_OPTIONS="intercept_tls_get_addr=0"
asan_configure() {
  # -O1 with line tables only (-g1): the sanitizers' own advice for useful reports at a tolerable
  # speed; the fuzz targets run several times faster than unoptimised, the suite too.
  CC=clang CXX=clang++ cmake -S . -B "$ASAN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DZARVO_ASAN=ON -DZARVO_FUZZ=ON -DZARVO_TESTS=ON -DZARVO_BENCH=OFF
}
