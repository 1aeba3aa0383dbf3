// The line window's tooltip: the kind and type of the operand's variable, by the environment's name
// tables, and nothing where the record or the tables have none.
#include "ileditor/linewindow/CILLineWindow.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/linewindow/IlLineWindowFixture.h"

#include <gtest/gtest.h>

namespace {

class CIlToolTipHost : public CIlShellTestHost {
public:
    std::vector<std::string> gRVarKindString() override { return {"VAR", "VAR_INPUT"}; }
    std::vector<std::string> gRVarTypeString() override { return {"BOOL", "BYTE", "WORD"}; }
};

class CIlLineToolTip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(window.Open(), nullptr);
        IlLoadLines(host, window, IlLineRecords({1, 1, 1})); // operands X0, X1, X2
        // Variables: X0 an input BOOL, X1 of kind 7 (beyond the kind names), X2 of type 300.
        host.MemCreate(ILHost::kVariableArray, window.id, 3, sizeof(ILVariableRecord));
        const ILBlockId block = host.MemRead(ILHost::kVariableArray, window.id, 0, 3);
        const ILBlockView v = host.BlockLock(block);
        ILVariableRecord records[3]{};
        const int kinds[3] = {1, 7, 0};
        const int types[3] = {0, 2, 300};
        for (int i = 0; i < 3; ++i) {
            ILSetText(records[i].name, "X" + std::to_string(i));
            records[i].kind = kinds[i];
            records[i].typeCode = types[i];
        }
        std::memcpy(v.data, records, sizeof records);
        host.BlockUnlock(block);
        host.MemWrite(ILHost::kVariableArray, window.id, 0, 3, block);
        host.ScriptSearchTable("X0", 0);
        host.ScriptSearchTable("X1", 1);
        host.ScriptSearchTable("X2", 2);
    }
    std::string Tip(std::uint32_t record)
    {
        CILStateLock lock(host, window.id);
        return ILLineToolTipText(host, window.id, *lock.State(), record);
    }

    CIlToolTipHost host;
    CIlShellWindow window{host};
};

TEST_F(CIlLineToolTip, NamesTheKindAndTypeOfTheOperandsVariable)
{
    EXPECT_EQ(Tip(0), "VAR_INPUT,BOOL");
}

// The kind and type numbers come from the variable records: numbers beyond the environment's name
// tables name nothing instead of reading past them.
TEST_F(CIlLineToolTip, KindOrTypeBeyondTheNameTablesShowsNothing)
{
    EXPECT_EQ(Tip(1), "");
    EXPECT_EQ(Tip(2), "");
}

TEST_F(CIlLineToolTip, TheTrailingRecordAndUndeclaredOperandsShowNothing)
{
    EXPECT_EQ(Tip(3), "");  // the trailing record
    EXPECT_EQ(Tip(40), ""); // beyond the records
    host.ScriptSearchTable("X0", -1);
    EXPECT_EQ(Tip(0), "");
    host.ScriptSearchTable("X0", 9); // an index beyond the variable records
    EXPECT_EQ(Tip(0), "");
}

} // namespace
