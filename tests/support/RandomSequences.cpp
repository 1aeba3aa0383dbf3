/*
 * Runs a rapidcheck property under settings taken from the environment and reports the outcome to
 * GoogleTest. CheckRandomSequences picks the seed, asks RandomSequenceCount for the number of
 * sequences and hands both to rapidcheck. OperationsRun is one counter shared by the whole
 * program.
 */
#include "RandomSequences.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace zarvo::test {

namespace {

double RandomScaleFromEnvironment()
{
    const char* text = std::getenv("ZARVO_RANDOM_SCALE");
    if (text == nullptr || *text == '\0')
        return 1.0;
    // Text that is not a number reads as 0 and falls back to 1.0, as a negative factor does.
    const double scale = std::strtod(text, nullptr);
    return scale > 0.0 ? scale : 1.0;
}

} // namespace

int RandomSequenceCount(int nDefault)
{
    if (const char* text = std::getenv("ZARVO_RANDOM_SEQUENCES"); text != nullptr && *text != '\0') {
        const long count = std::strtol(text, nullptr, 10);
        // A count of zero, a negative one or plain text is passed over, and the scaled default
        // applies.
        if (count > 0)
            return static_cast<int>(std::min<long>(count, 100000000));
    }
    // Adding 0.5 rounds to the nearest count, and at least one sequence runs: at scale 0.1, 100
    // gives 10, while 3 gives 0.8, cut to 0 and raised to 1.
    return std::max(1, static_cast<int>(nDefault * RandomScaleFromEnvironment() + 0.5));
}

std::uint64_t& OperationsRun()
{
    static std::uint64_t nOperations = 0;
    return nOperations;
}

void CheckRandomSequences(const std::function<void()>& property, int nSequences, int nMaxSize)
{
    rc::detail::TestParams params;
    params.seed = kRandomSequenceSeed;
    if (const char* text = std::getenv("ZARVO_RANDOM_SEED"); text != nullptr && *text != '\0')
        params.seed = std::strtoull(text, nullptr, 10);
    params.maxSuccess = RandomSequenceCount(nSequences);
    params.maxSize = nMaxSize;

    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    rc::detail::TestMetadata metadata;
    if (info != nullptr) {
        metadata.id = std::string(info->test_suite_name()) + "/" + info->name();
        metadata.description = info->name();
    }
    // The counter is never reset, so this run's share is the difference.
    const std::uint64_t nBefore = OperationsRun();
    const auto result = rc::detail::checkTestable(property, metadata, params);
    std::cout << "[ random   ] " << params.maxSuccess << " sequences, " << (OperationsRun() - nBefore)
              << " operations, seed " << params.seed << "\n";
    // Any result other than success fails the test, a property that gave up included.
    if (!result.template is<rc::detail::SuccessResult>()) {
        std::ostringstream report;
        rc::detail::printResultMessage(result, report);
        ADD_FAILURE() << "seed " << params.seed << " (ZARVO_RANDOM_SEED replays it)\n" << report.str();
    }
}

} // namespace zarvo::test
