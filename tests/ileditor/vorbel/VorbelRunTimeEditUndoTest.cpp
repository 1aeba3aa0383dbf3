// An abandoned run-time edit in the stand-in environment with the real plug-in: the program comes
// back as it was at the edit's begin, and nothing of the abandoned edit is left to undo, so neither
// Ctrl+Z nor the next save can bring any of it back onto the restored program.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <functional>
#include <string>
#include <vector>
#include <ostream>

namespace {

struct VorbelRunTimeEditUndoCase {
    const char* name;
    std::function<void(CVorbelMainFrame&)> edit;
    friend void PrintTo(const VorbelRunTimeEditUndoCase& c, std::ostream* os) { *os << c.name; }
};

class VorbelRunTimeEditUndoFixture : public ::testing::Test, protected CVorbelWithSample {
protected:
    void SetUp() override { ASSERT_TRUE(StartOnSample(window)); }
    ILWindowId window = 0;
};

class VorbelRunTimeEditUndo : public ::testing::TestWithParam<VorbelRunTimeEditUndoCase>, protected CVorbelWithSample {
protected:
    void SetUp() override { ASSERT_TRUE(StartOnSample(window)); }
    ILWindowId window = 0;
};

void VorbelTypeStatement(CVorbelMainFrame& frame, const QString& text)
{
    auto* box = frame.GetSubWindow(frame.GetActiveILWindow())
                    ->widget()
                    ->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
    ASSERT_NE(box, nullptr);
    box->lineEdit()->setFocus();
    VorbelTypeKeys(box, text);
    VorbelPressEnter(box);
}

// Shift+Down on the rows selects the caret line; the menu's Cut takes it out.
void VorbelCutFirstLine(CVorbelMainFrame& frame)
{
    auto* rows = frame.GetSubWindow(frame.GetActiveILWindow())
                     ->widget()
                     ->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    ASSERT_NE(rows, nullptr);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
    QApplication::sendEvent(rows, &down);
    frame.RunCommand(ilcmd::kCut);
}

} // namespace

TEST_P(VorbelRunTimeEditUndo, UndoAfterTheEditWasAbandonedLeavesTheRestoredProgramAsItWas)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    const std::string opened = VorbelWindowRecords(host, window);
    ASSERT_EQ(frame.RunCommand(ilcmd::kBeginOnlineEdit), 1);
    ASSERT_EQ(host.gRhwndOnLineEdit(), window);
    GetParam().edit(frame);
    ASSERT_NE(VorbelWindowRecords(host, window), opened) << "the edit changed nothing";
    ASSERT_EQ(frame.RunCommand(ilcmd::kAbandonOnlineEdit), 1);
    ASSERT_EQ(VorbelWindowRecords(host, window), opened);

    frame.RunCommand(ilcmd::kUndo);
    EXPECT_EQ(VorbelRecordsText(VorbelWindowRecords(host, window)), VorbelRecordsText(opened))
        << "the undo replayed the abandoned edit";
    EXPECT_TRUE(VorbelWindowRecords(host, window) == opened);
    EXPECT_EQ(host.UndoDepth(window), 0u);
    ASSERT_EQ(frame.RunCommand(ilcmd::kSaveProgram), 1);
    const auto stored = VorbelReadSection(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(VorbelRecordsText(stored->records), VorbelRecordsText(VorbelStoredPart(opened)))
        << "the save wrote a damaged program";
    EXPECT_TRUE(stored->records == VorbelStoredPart(opened));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, VorbelRunTimeEditUndo,
    ::testing::Values(VorbelRunTimeEditUndoCase{"ALineDeleted",
                                                [](CVorbelMainFrame& frame) { frame.RunCommand(ilcmd::kDeleteLine); }},
                      VorbelRunTimeEditUndoCase{
                          "ALineTyped",
                          [](CVorbelMainFrame& frame) { VorbelTypeStatement(frame, QStringLiteral("LD START")); }},
                      VorbelRunTimeEditUndoCase{"ABlockCut", VorbelCutFirstLine}),
    [](const ::testing::TestParamInfo<VorbelRunTimeEditUndoCase>& info) { return std::string(info.param.name); });

namespace {

// The rows of the active window, for the keys the user presses on them.
QAbstractScrollArea* VorbelRunTimeEditRows(CVorbelMainFrame& frame)
{
    return frame.GetSubWindow(frame.GetActiveILWindow())
        ->widget()
        ->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
}

void VorbelRunTimeEditKey(CVorbelMainFrame& frame, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(VorbelRunTimeEditRows(frame), &press);
}

struct VorbelAbandonedSelectionCase {
    const char* name;
    std::function<void(CVorbelMainFrame&)> select; // during the edit, after a line was typed at the top
};

} // namespace

// Regression: a block selected during a run-time edit stayed selected over the program the abandon
// brought back, on other lines than the user had selected (or past its end), and Delete took them.
TEST_F(VorbelRunTimeEditUndoFixture, AfterAnAbandonedRunTimeEditDeleteTakesTheCaretLineNotABlockSelectedDuringTheEdit)
{
    const VorbelAbandonedSelectionCase cases[] = {
        {"the line below the typed one",
         [](CVorbelMainFrame& frame) { VorbelRunTimeEditKey(frame, Qt::Key_Down, Qt::ShiftModifier); }},
        {"the last line",
         [](CVorbelMainFrame& frame) {
             VorbelRunTimeEditKey(frame, Qt::Key_End);
             VorbelRunTimeEditKey(frame, Qt::Key_Up, Qt::ShiftModifier);
         }},
    };
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    for (const VorbelAbandonedSelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> opened = VorbelWindowRows(host, window);
        ASSERT_EQ(frame.RunCommand(ilcmd::kBeginOnlineEdit), 1);
        VorbelTypeStatement(frame, QStringLiteral("LD START"));
        c.select(frame);
        ASSERT_EQ(frame.RunCommand(ilcmd::kAbandonOnlineEdit), 1);
        ASSERT_EQ(VorbelWindowRows(host, window), opened);
        // The restored program's first row holds the caret and nothing is selected: Delete takes it.
        frame.RunCommand(ilcmd::kDelete);
        std::vector<std::string> expected(opened.begin() + 1, opened.end());
        EXPECT_EQ(VorbelWindowRows(host, window), expected);
        // Back to the program as it was for the next case.
        frame.RunCommand(ilcmd::kUndo);
        ASSERT_EQ(VorbelWindowRows(host, window), opened);
    }
}
