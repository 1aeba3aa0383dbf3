#pragma once
// The runner of the editors' random-sequence tests (rapidcheck properties, usually a stateful
// `rc::state::check` inside). Every run starts from a fixed seed, so CI always tries the same
// sequences, and a failure names the seed and the shrunk sequence, so it replays.
//
// The number of sequences is the test's own, scaled by the environment:
//   ZARVO_RANDOM_SCALE      a factor on every test's count (the sanitizer suite runs a tenth);
//   ZARVO_RANDOM_SEQUENCES  a count that replaces every test's own (for a long run);
//   ZARVO_RANDOM_SEED       another seed than the fixed one.
// Each run adds the operations it carried out to OperationsRun(), which the runner prints, so a
// long run can say how many operations it tried.
#include <cstdint>
#include <functional>
#include <string>

namespace zarvo::test {

constexpr std::uint64_t kRandomSequenceSeed = 20261216;

// The number of sequences a test of nDefault sequences runs under the environment above.
int RandomSequenceCount(int nDefault);

// Checks property on nSequences sequences (scaled as above) of at most nMaxSize operations each, and
// fails the current GoogleTest test with rapidcheck's report (seed, shrunk counterexample) when it
// breaks.
void CheckRandomSequences(const std::function<void()>& property, int nSequences, int nMaxSize = 100);

// The operations carried out so far in this program; operation code adds one per operation.
std::uint64_t& OperationsRun();

} // namespace zarvo::test
