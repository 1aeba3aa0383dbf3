#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The snap step and grid spacing follow grid shown, standard and background: four 32-bit values
// from byte 12 of the file.
TEST(CpgSteps, FileWithSnapOrGridBelowOneIsRefusedAndNothingChanges)
{
    CUndoManager undo;
    CCircuitDoc source(&undo);
    const std::vector<std::uint8_t> good = source.StoreToBytes();
    ASSERT_GT(good.size(), 28u);
    for (int field = 0; field < 4; ++field) {
        for (std::int32_t bad : {0, -5}) {
            std::vector<std::uint8_t> bytes = good;
            std::memcpy(&bytes[12 + 4 * static_cast<std::size_t>(field)], &bad, 4);
            CCircuitDoc doc(&undo);
            std::string error;
            EXPECT_FALSE(doc.LoadFromBytes(bytes, &error)) << "field " << field << " value " << bad;
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(doc.GetSnapStep(), CSize(5, 5));
            EXPECT_EQ(doc.GetGrid(), CSize(5, 5));
        }
    }
    CCircuitDoc doc(&undo);
    EXPECT_TRUE(doc.LoadFromBytes(good));
}

} // namespace
