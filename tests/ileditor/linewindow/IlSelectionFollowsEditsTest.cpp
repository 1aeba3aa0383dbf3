// A block selection names records: a line typed above it moves the block down with its lines, so a
// cut afterwards takes the lines that were selected, whole.
#include "ileditor/shell/CILStateLock.h"
#include "tests/ileditor/entry/IlEntryTestWindow.h"

#include <gtest/gtest.h>

namespace {

class IlSelectionFollowsEdits : public IlEntryWindowTest {
protected:
    void SelectRecords(std::int32_t first, std::int32_t last, std::uint32_t caret)
    {
        CILStateLock lock(host, Id());
        ILEditState& s = *lock.State();
        s.selFirst = first;
        s.selLast = last;
        s.selCount = static_cast<std::uint32_t>(last - first + 1);
        s.selState = 1;
        s.blockSelected = 1;
        s.caretLine = caret;
        s.caretRows = 1;
    }
};

// Found by the random sequences (PgDown, Shift+PgUp, three statements typed, cut): the selection
// stayed on its old record numbers, so the cut took the line before the block and the first two
// records of the call, and left the call's last record behind without its call.
TEST_F(IlSelectionFollowsEdits, ACutAfterALineTypedAboveTheSelectionTakesTheSelectedCallWhole)
{
    using R = IlEntryRecord;
    SetProgram({{"LD", "START", 1},
                {"ST", "MOTOR", 1},
                {"CAL", "T1", 3},
                {"@", "START", 3},
                {"@", "T#5S", 3},
                {"END", "", 1}});
    SetInsertMode(true);
    SelectRecords(2, 4, 0); // the call, with the caret on the first line
    ASSERT_EQ(Type("LD START"), 1);
    ASSERT_EQ(line->sendMessage(0x44F, 0, 0), 1); // cut
    const std::vector<R> left = Records();
    std::vector<std::string> instructions;
    for (const R& r : left)
        instructions.push_back(r.instruction);
    // The typed line, the two lines that stood above the call, END, and the window's trailing record.
    EXPECT_EQ(instructions, (std::vector<std::string>{"LD", "LD", "ST", "END", "NOP"}));
}

} // namespace
