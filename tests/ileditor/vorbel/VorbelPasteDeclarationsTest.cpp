// Lines copied from one program and pasted into another bring the declarations of what they name:
// an instance whose member a line reads, an array whose element it reads, a plain variable. The
// program they are pasted into declares them as the copied program does, lists them in its variable
// view, saves them beside it and opens again without an undeclared name.
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/CVorbelVariableView.h"
#include "ileditor/vorbel/VorbelDeclarations.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct VorbelPasteDeclarations : CVorbelWithSample, ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        frame = vorbel.GetMainFrame();
        frame->resize(1000, 700);
        frame->show();
        // The copied program: a TON's output, an array's element and a BOOL of its own, declared in
        // its declarations file.
        source = dir.filePath("source.src").toStdString();
        const auto lines = VorbelProgramWithLines(path, {ILMakeLine(1, "LD", "TSD.Q"), ILMakeLine(1, "LD", "LEVELS[3]"),
                                                         ILMakeLine(1, "LD", "LAMP_TEST"), ILMakeLine(1, "END")});
        ASSERT_TRUE(lines.has_value());
        std::ofstream(source, std::ios::binary)
            .write(reinterpret_cast<const char*>(lines->data()), static_cast<std::streamsize>(lines->size()));
        std::ofstream(source + ".var") << "vorbel-declarations 1\nvariable TSD 0 27 TON\nvariable LEVELS 0 23 10 6\n"
                                          "variable LAMP_TEST 0 0\n";
        ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(source)));
        copied = frame->GetActiveILWindow();
        ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(path)));
        target = frame->GetActiveILWindow();
        ASSERT_NE(copied, target);
    }

    void Activate(ILWindowId window)
    {
        QMdiSubWindow* sub = frame->GetSubWindow(window);
        sub->mdiArea()->setActiveSubWindow(sub);
        ASSERT_EQ(frame->GetActiveILWindow(), window);
        sub->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"))->setFocus();
    }

    // The copied program's line (by the caret keys and Copy), pasted before the target's first line.
    void CopyLineAndPaste(int line, std::size_t rowsAfter)
    {
        Activate(copied);
        auto* rows =
            frame->GetSubWindow(copied)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
        QApplication::sendEvent(rows, &home);
        for (int i = 0; i < line; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(rows, &down);
        }
        ASSERT_EQ(frame->RunCommand(ilcmd::kCopy), 1);
        Activate(target);
        frame->RunCommand(ilcmd::kPaste);
        ASSERT_EQ(VorbelWindowRows(vorbel.GetHost(), target).size(), rowsAfter) << "the line is pasted";
    }

    std::vector<VorbelDeclaration> SavedDeclarations()
    {
        std::ifstream in(path + ".var", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<VorbelDeclaration> read;
        std::string error;
        EXPECT_TRUE(VorbelParseDeclarations(text.str(), read, error)) << error;
        return read;
    }

    CVorbelMainFrame* frame = nullptr;
    std::string source;
    ILWindowId copied = 0;
    ILWindowId target = 0;
};

TEST_F(VorbelPasteDeclarations, APastedMemberOrElementLineDeclaresItsInstanceOrArrayAndReopensWithoutAnUndeclaredName)
{
    CopyLineAndPaste(0, 10);
    CopyLineAndPaste(1, 11);
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    EXPECT_EQ(SavedDeclarations(),
              (std::vector<VorbelDeclaration>{{"TSD", 0, 27, "TON", 0, 0}, {"LEVELS", 0, 23, "", 10, 6}}));
    ASSERT_TRUE(frame->CloseILWindow(target));
    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(path)));
    target = frame->GetActiveILWindow();
    EXPECT_EQ(vorbel.GetHost().UndeclaredNames(target), std::vector<std::string>());
}

TEST_F(VorbelPasteDeclarations, AVariableAPasteDeclaresIsListedInTheVariableView)
{
    CopyLineAndPaste(2, 10);
    const CVorbelVariableView* view = vorbel.GetHost().GetVariableView(target);
    ASSERT_NE(view, nullptr);
    const std::vector<std::string>& names = view->GetNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "LAMP_TEST"), names.end());
}

} // namespace
