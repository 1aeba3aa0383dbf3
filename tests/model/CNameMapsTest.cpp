#include "model/CNameMaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CNameMaps, TheFirstObjectOfANameMakesTheRecordAndLaterOnesShareIt)
{
    CNameMaps maps;
    CNameTable* first = maps.FindOrAdd(maps.GetCoilMap(), "K1", 7, nullptr);
    CNameTable* again = maps.FindOrAdd(maps.GetCoilMap(), "K1", 4, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->m_nKind, 7);
    EXPECT_EQ(first->m_nValue, 0);
    EXPECT_EQ(first->m_nFlag, 0);
    EXPECT_TRUE(first->m_strText.empty());
    EXPECT_EQ(CNameMaps::Find(maps.GetCoilMap(), "K1"), first);
    EXPECT_EQ(CNameMaps::Find(maps.GetSwitchMap(), "K1"), nullptr);
}

TEST(CNameMaps, NamesAreOrderedByTheirCodePage949Bytes)
{
    CNameMaps maps;
    // In CP949 ASCII sorts first, then Hangul syllables by their two-byte codes (가 B0A1, 나 B3AA,
    // 똠 8C63 is one of the extended syllables below the KS X 1001 range).
    for (const char* name : {"나", "K2", "가", "똠", "K10", "A"})
        maps.FindOrAdd(maps.GetCoilMap(), name, 7, nullptr);
    std::vector<std::string> order;
    for (const auto& [name, record] : maps.GetCoilMap())
        order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "K10", "K2", "똠", "가", "나"}));
}

TEST(CNameMaps, ClearingEmptiesAllThreeMapsAndChangesTheVersion)
{
    CNameMaps maps;
    const auto v0 = maps.GetVersion();
    maps.FindOrAdd(maps.GetCoilMap(), "K1", 7, nullptr);
    maps.FindOrAdd(maps.GetEocrMap(), "E1", 20, nullptr);
    maps.FindOrAdd(maps.GetSwitchMap(), "S1", 2, nullptr);
    const auto v1 = maps.GetVersion();
    EXPECT_NE(v0, v1);
    maps.FindOrAdd(maps.GetCoilMap(), "K1", 7, nullptr);
    EXPECT_EQ(maps.GetVersion(), v1); // finding an existing name adds nothing
    maps.ClearNameMaps();
    EXPECT_TRUE(maps.GetCoilMap().empty());
    EXPECT_TRUE(maps.GetEocrMap().empty());
    EXPECT_TRUE(maps.GetSwitchMap().empty());
    EXPECT_NE(maps.GetVersion(), v1);
}

} // namespace
