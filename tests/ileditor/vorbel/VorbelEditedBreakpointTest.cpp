// A breakpoint on a line edited in a run-time edit while debugging: a line rewritten in place keeps it
// while it is still a statement; a line taken away loses it; the lines after keep theirs.
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <set>
#include <string>

namespace {

// The lines of the program's breakpoints in the environment's list.
std::multiset<std::int32_t> VorbelEditedBreakpointLines(CVorbelHost& host, const std::string& path)
{
    std::multiset<std::int32_t> lines;
    const ILBlockId block = host.gRhBreakMem();
    const ILBlockView view = host.BlockLock(block);
    if (!view.data)
        return lines;
    for (std::size_t i = 0; i < view.size / sizeof(ILBreakRecord); ++i) {
        const auto record = ILLoadRecord<ILBreakRecord>(view.data + i * sizeof(ILBreakRecord));
        if (record.active && ILGetText(record.path) == path)
            lines.insert(record.position);
    }
    host.BlockUnlock(block);
    return lines;
}

struct VorbelEditedBreakpointCase {
    const char* edit;  // typed over the caret line in modify mode, or "Delete"
    const char* line0; // what line 0 reads as afterwards
    bool keepsOnLine0; // line 0 has a breakpoint afterwards
};

} // namespace

// Regression: a statement line rewritten in place as a label kept its breakpoint, on a line F9 refuses
// one ("브레이크포인트를 지정할 수 없습니다.") and where the PLC has no code to stop at.
TEST(VorbelEditedBreakpoint, ALineRewrittenInPlaceKeepsItsBreakpointOnlyWhileItIsAStatement)
{
    const VorbelEditedBreakpointCase cases[] = {
        {"LD START", "LD START", true},
        {"st motor", "ST MOTOR", true},
        {"LOOP:", "# LOOP", false},
        {"Delete", "OR %QX0.0", false}, // the line after it takes its place, without a breakpoint
    };
    for (const VorbelEditedBreakpointCase& c : cases) {
        SCOPED_TRACE(c.edit);
        CVorbelWithSample sample;
        ILWindowId window = 0;
        ASSERT_TRUE(sample.StartOnSample(window));
        CVorbelMainFrame* frame = sample.vorbel.GetMainFrame();
        CVorbelHost& host = sample.vorbel.GetHost();
        frame->show();
        frame->activateWindow();
        QWidget* child = frame->GetSubWindow(window)->widget();
        auto* rows = child->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        QLineEdit* box = child->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"))->lineEdit();
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(VorbelWindowRows(host, window)[0], "LD %IX0.0");

        // Breakpoints on lines 0 and 2, then a run-time edit in modify mode on line 0.
        ASSERT_EQ(frame->RunCommand(ilcmd::kBeginDebug), 1);
        ASSERT_EQ(frame->RunCommand(ilcmd::kToggleBreakpoint), 1);
        for (int i = 0; i < 2; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(rows, &down);
        }
        ASSERT_EQ(frame->RunCommand(ilcmd::kToggleBreakpoint), 1);
        for (int i = 0; i < 2; ++i) {
            QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(rows, &up);
        }
        ASSERT_EQ(VorbelEditedBreakpointLines(host, sample.path), (std::multiset<std::int32_t>{0, 2}));
        frame->RunCommand(ilcmd::kBeginOnlineEdit);
        ASSERT_EQ(host.gRhwndOnLineEdit(), window);
        rows->setFocus();
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(rows, &insert);

        if (std::string(c.edit) == "Delete") {
            rows->setFocus();
            frame->RunCommand(ilcmd::kDelete);
        } else {
            box->setFocus();
            box->clear();
            VorbelTypeKeys(box, QString::fromUtf8(c.edit));
            VorbelPressEnter(box);
        }
        const std::vector<std::string> lines = VorbelWindowRows(host, window);
        EXPECT_EQ(lines[0], c.line0);
        // Line 2 keeps its breakpoint where it now stands.
        const std::int32_t second = std::string(c.edit) == "Delete" ? 1 : 2;
        EXPECT_EQ(lines[static_cast<std::size_t>(second)], "ANDN %IX0.1");
        std::multiset<std::int32_t> expected{second};
        if (c.keepsOnLine0)
            expected.insert(0);
        EXPECT_EQ(VorbelEditedBreakpointLines(host, sample.path), expected);
    }
}
