// A block of rows selected, then the caret taken elsewhere without extending the block (go to
// line, find, find next, replace, a click, a search result the environment shows, a stop of the
// PLC): the next line command acts on the caret's row, never on the rows selected before, which
// may be out of sight by then. Driven in vorbel by its keys and menus on the real plug-in.
#include "ileditor/files/ILRecords.h"
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The fixture program's rows (the trailing record left out): every jump below ends on row 5.
const std::vector<std::string> kVorbelJumpRows = {"LD %IX0.0", "OR %QX0.0", "ANDN %IX0.1", "ST %QX0.0",
                                                  "LD %QX0.0", "ST %QX0.1", "LDN %QX0.0",  "ST %QX0.2"};
constexpr int kVorbelJumpTarget = 5;

enum class VorbelJump { None, GoToLine, Find, FindNext, Replace, Click, SearchResult, Stop };
enum class VorbelLineCommand { DeleteLine, Delete, Copy, Cut, Paste, ShiftDownThenDeleteLine };

const char* VorbelJumpName(VorbelJump jump)
{
    switch (jump) {
    case VorbelJump::None: return "no jump";
    case VorbelJump::GoToLine: return "go to line";
    case VorbelJump::Find: return "find";
    case VorbelJump::FindNext: return "find next";
    case VorbelJump::Replace: return "replace";
    case VorbelJump::Click: return "click";
    case VorbelJump::SearchResult: return "search result";
    case VorbelJump::Stop: return "stop of the PLC";
    }
    return "";
}

const char* VorbelLineCommandName(VorbelLineCommand command)
{
    switch (command) {
    case VorbelLineCommand::DeleteLine: return "F6";
    case VorbelLineCommand::Delete: return "delete";
    case VorbelLineCommand::Copy: return "copy";
    case VorbelLineCommand::Cut: return "cut";
    case VorbelLineCommand::Paste: return "paste";
    case VorbelLineCommand::ShiftDownThenDeleteLine: return "Shift+Down, F6";
    }
    return "";
}

class VorbelJumpCase : public CVorbelActiveOnSample {
public:
    void Begin()
    {
        StartActive();
        lines = frame->GetSubWindow(window)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        ASSERT_NE(lines, nullptr);
        std::vector<std::string> rows = VorbelWindowRows(vorbel.GetHost(), window);
        ASSERT_FALSE(rows.empty());
        rows.pop_back(); // the trailing record
        ASSERT_EQ(rows, kVorbelJumpRows);
    }

    // A key as the user presses it, to whatever has the keyboard.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The window manager gives the main window the keyboard back once a dialog has gone.
        if (QApplication::activeWindow() != frame) {
            frame->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        }
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : lines;
        QTest::keyClick(to, key, modifiers);
        QApplication::processEvents();
    }

    // Ctrl+Home, then Shift+Down three times: rows 0 to 2 selected, the caret on row 3.
    void SelectFirstThreeRows()
    {
        lines->setFocus();
        QTest::keyClick(lines, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(lines, Qt::Key_Down, Qt::ShiftModifier);
        QApplication::processEvents();
    }

    static void SetCombo(QWidget& dialog, int id, const char* text)
    {
        auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("il%1").arg(id));
        ASSERT_NE(combo, nullptr) << id;
        combo->setEditText(QString::fromUtf8(text));
    }
    static void Check(QWidget& dialog, int id)
    {
        auto* button = dialog.findChild<QRadioButton*>(QStringLiteral("il%1").arg(id));
        ASSERT_NE(button, nullptr) << id;
        button->setChecked(true);
    }
    static void Click(QWidget& dialog, int id)
    {
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("il%1").arg(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    // 찾기 (Ctrl+F) of text in the field (301 the instruction, 302 the operand), over the whole
    // program downward, the whole field matching.
    void Find(const char* text, int field, CVorbelModalAnswers& answers)
    {
        answers.Add([text, field](QWidget& dialog) {
            SetCombo(dialog, 901, text);
            for (int id : {field, 304, 305, 307})
                Check(dialog, id);
            Click(dialog, 1);
        });
        Press(Qt::Key_F, Qt::ControlModifier);
    }
    void Find(const char* text, int field)
    {
        CVorbelModalAnswers answers;
        Find(text, field, answers);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
    }

    void Jump(VorbelJump jump)
    {
        CVorbelModalAnswers answers;
        switch (jump) {
        case VorbelJump::None: break;
        case VorbelJump::GoToLine:
            answers.Add([](QWidget& dialog) {
                auto* number = dialog.findChild<QLineEdit*>(QStringLiteral("il102"));
                ASSERT_NE(number, nullptr);
                QTest::keyClicks(number, QString::number(kVorbelJumpTarget));
                QTest::keyClick(number, Qt::Key_Return);
            });
            Press(Qt::Key_G, Qt::ControlModifier);
            break;
        case VorbelJump::Find: Find("%QX0.1", 302, answers); break;
        case VorbelJump::FindNext:
            // The find before the selection stopped on row 3, the first ST; the next ST is row 5.
            Press(Qt::Key_F3, Qt::ControlModifier);
            break;
        case VorbelJump::Replace:
            answers.Add([](QWidget& dialog) {
                SetCombo(dialog, 901, "%QX0.1");
                SetCombo(dialog, 902, "%QX0.5");
                for (int id : {304, 305, 307})
                    Check(dialog, id);
                Click(dialog, 1);
            });
            answers.Add([](QWidget& dialog) { Click(dialog, 1); }); // 바꾸기 확인: 바꾸기
            Press(Qt::Key_H, Qt::ControlModifier);
            break;
        case VorbelJump::Click: {
            const int rowHeight = ILRowMetricsOf(lines->fontMetrics()).height;
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(40, kVorbelJumpTarget * rowHeight + rowHeight / 2));
            QApplication::processEvents();
            break;
        }
        case VorbelJump::SearchResult: {
            // The environment shows a line of a search result: a block whose i32 at byte 44 is the row.
            CVorbelHost& host = vorbel.GetHost();
            const ILBlockId block = host.BlockAlloc(48);
            const ILBlockView bytes = host.BlockLock(block);
            ASSERT_NE(bytes.data, nullptr);
            ILPutU32(bytes.data + 44, kVorbelJumpTarget);
            host.BlockUnlock(block);
            EXPECT_EQ(
                vorbel.GetPlugin()->SendILMessage(window, ilmsg::kMoveToFind, static_cast<std::intptr_t>(block), 0), 1);
            host.BlockFree(block);
            QApplication::processEvents();
            break;
        }
        case VorbelJump::Stop: {
            // A breakpoint on the caret row 3; the PLC stops there, and two single steps take the
            // stop (and the caret with it) to row 5; then the debugging ends.
            std::uint32_t stop = 0;
            EXPECT_EQ(frame->RunCommand(ilcmd::kBeginDebug), 1);
            QApplication::processEvents();
            EXPECT_EQ(frame->RunCommand(ilcmd::kToggleBreakpoint), 1);
            QApplication::processEvents();
            frame->RunCommand(CVorbelMainFrame::kCmdRunToBreak);
            QApplication::processEvents();
            EXPECT_EQ(vorbel.GetPlugin()->GetBreakPoint(0, window, stop, "", 0), 1);
            EXPECT_EQ(stop, 3u);
            for (int step = 0; step < 2; ++step) {
                frame->RunCommand(ilcmd::kDebugStep);
                QApplication::processEvents();
            }
            EXPECT_EQ(vorbel.GetPlugin()->GetBreakPoint(0, window, stop, "", 0), 1);
            EXPECT_EQ(stop, static_cast<std::uint32_t>(kVorbelJumpTarget));
            EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdDebugEnd), 1);
            lines->setFocus();
            QApplication::processEvents();
            break;
        }
        }
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
    }

    // The clip file's IL rows as "INSTRUCTION OPERAND"; empty when it holds none.
    std::vector<std::string> ClipRows()
    {
        CVorbelHost& host = vorbel.GetHost();
        std::vector<std::string> rows;
        if (!host.OpenClipFile(window))
            return rows;
        const std::uint32_t size = host.GetClipFileDataSize(window);
        const ILBlockId block =
            host.GetClipFileDataType(window) == ILBlockEdit::kClipTypeLines && size > 0 ? host.BlockAlloc(size) : 0;
        if (block != 0 && host.GetClipFileData(window, block, size)) {
            std::uint32_t offset = 0;
            std::vector<ILLine> records;
            if (ILBlockEdit::ReadILClipLines(host, block, offset, records))
                for (const ILLine& line : records)
                    rows.push_back(ILGetText(line.instruction) + " " + ILGetText(line.operand));
        }
        if (block != 0)
            host.BlockFree(block);
        host.CloseClipFile(window);
        return rows;
    }

    // One row "LD %IX0.3" in the clip file, as a copy in another program leaves it.
    void PutRowInClip()
    {
        CVorbelHost& host = vorbel.GetHost();
        const ILLine line = ILMakeLine(1, "LD", "%IX0.3");
        const std::size_t size = sizeof(ILClipBlockHeader) + sizeof(ILLine);
        const ILBlockId block = host.BlockAlloc(size);
        const ILBlockView bytes = host.BlockLock(block);
        ASSERT_NE(bytes.data, nullptr);
        std::memset(bytes.data, 0, size);
        std::memcpy(bytes.data + offsetof(ILClipBlockHeader, tag), "IL", 2);
        ILPutU32(bytes.data + offsetof(ILClipBlockHeader, count), 1);
        std::memcpy(bytes.data + sizeof(ILClipBlockHeader), &line, sizeof(ILLine));
        host.BlockUnlock(block);
        ASSERT_NE(host.OpenClipFile(window), 0);
        host.EmptyClipFile(window);
        host.SetClipFileData(window, ILBlockEdit::kClipTypeLines, block, static_cast<std::uint32_t>(size));
        host.CloseClipFile(window);
        host.BlockFree(block);
    }

    void Act(VorbelLineCommand command)
    {
        switch (command) {
        case VorbelLineCommand::DeleteLine: Press(Qt::Key_F6); break;
        case VorbelLineCommand::Delete: frame->RunCommand(ilcmd::kDelete); break;
        case VorbelLineCommand::Copy: Press(Qt::Key_C, Qt::ControlModifier); break;
        case VorbelLineCommand::Cut: Press(Qt::Key_X, Qt::ControlModifier); break;
        case VorbelLineCommand::Paste: Press(Qt::Key_V, Qt::ControlModifier); break;
        case VorbelLineCommand::ShiftDownThenDeleteLine:
            // On the rows themselves, as the selection was made: the view hands the keys it gets on
            // without their modifiers, and offscreen no keyboard tells that Shift is held.
            QTest::keyClick(lines, Qt::Key_Down, Qt::ShiftModifier);
            Press(Qt::Key_F6);
            break;
        }
        QApplication::processEvents();
    }

    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows = VorbelWindowRows(vorbel.GetHost(), window);
        if (!rows.empty())
            rows.pop_back();
        return rows;
    }

    QAbstractScrollArea* lines = nullptr;
};

} // namespace

// Without a jump the commands act on the block (the rows selected), Ctrl+C and Ctrl+X included: the
// Ctrl key pressed alone is no key that drops it.
TEST(VorbelJumpLeavesNoSelection, AfterAJumpEachLineCommandActsOnTheCaretRowNotOnTheRowsSelectedBefore)
{
    const VorbelJump jumps[] = {VorbelJump::None,         VorbelJump::GoToLine, VorbelJump::Find,
                                VorbelJump::FindNext,     VorbelJump::Replace,  VorbelJump::Click,
                                VorbelJump::SearchResult, VorbelJump::Stop};
    const VorbelLineCommand commands[] = {VorbelLineCommand::DeleteLine, VorbelLineCommand::Delete,
                                          VorbelLineCommand::Copy,       VorbelLineCommand::Cut,
                                          VorbelLineCommand::Paste,      VorbelLineCommand::ShiftDownThenDeleteLine};
    for (const VorbelJump jump : jumps) {
        for (const VorbelLineCommand command : commands) {
            SCOPED_TRACE(std::string(VorbelJumpName(jump)) + ", then " + VorbelLineCommandName(command));
            VorbelJumpCase session;
            session.Begin();
            if (::testing::Test::HasFatalFailure())
                return;
            std::vector<std::string> rows = kVorbelJumpRows;
            if (jump == VorbelJump::FindNext)
                session.Find("ST", 301);
            if (command == VorbelLineCommand::Paste)
                session.PutRowInClip();
            session.SelectFirstThreeRows();
            session.Jump(jump);
            if (jump == VorbelJump::Replace)
                rows[kVorbelJumpTarget] = "ST %QX0.5";
            session.Act(command);

            // The rows acted on: the caret's row after a jump; without one the block, which Shift+Down
            // extends by the caret's row 3.
            const bool block = jump == VorbelJump::None;
            const int first = block ? 0 : kVorbelJumpTarget;
            int last = block ? 2 : kVorbelJumpTarget;
            if (block && command == VorbelLineCommand::ShiftDownThenDeleteLine)
                last = 3;
            const std::vector<std::string> acted(rows.begin() + first, rows.begin() + last + 1);
            std::vector<std::string> expected = rows;
            switch (command) {
            case VorbelLineCommand::Copy: break;
            case VorbelLineCommand::Paste:
                // Inserting: before the caret's row, or in the block's place.
                if (block)
                    expected.erase(expected.begin() + first, expected.begin() + last + 1);
                expected.insert(expected.begin() + first, "LD %IX0.3");
                break;
            default: expected.erase(expected.begin() + first, expected.begin() + last + 1); break;
            }
            EXPECT_EQ(session.Rows(), expected);
            if (command == VorbelLineCommand::Copy || command == VorbelLineCommand::Cut)
                EXPECT_EQ(session.ClipRows(), acted);
        }
    }
}
