/*
 * Pins the closing code, phase * 64 + 255 in 64 bits so that extreme phases do not overflow, and
 * the results that count as not found.
 */
#include "model/CTraceResult.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(CTraceResult, ClosingCodeIsNeverZeroForAnyPhase)
{
    // Phase -4 comes nearest to zero: -256 + 255 = -1.
    for (std::int32_t phase : {0, 1, 2, 3, 100, 101, 255, -4, -1, 2147483647, -2147483647 - 1}) {
        CTraceResult r = CTraceResult::ClosedBy(phase);
        EXPECT_TRUE(r.IsFound()) << phase;
        EXPECT_EQ(r.GetCode(), static_cast<std::int64_t>(phase) * 64 + 255);
    }
    EXPECT_EQ(CTraceResult::ClosedBy(2).GetCode(), 383);
}

TEST(CTraceResult, NoneAndANullJunctionAreNotFound)
{
    EXPECT_FALSE(CTraceResult::None());
    EXPECT_FALSE(CTraceResult::AtNode(nullptr));
    EXPECT_FALSE(CTraceResult());
}
