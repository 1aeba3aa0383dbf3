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
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <fstream>
#include <functional>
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

namespace {

// The message boxes a key shows, answered with Enter: their texts in order.
struct VorbelPasteMessages {
    explicit VorbelPasteMessages(CVorbelHost& host, QWidget* owner) : m_host(host) { host.SetMessageOwner(owner); }
    ~VorbelPasteMessages() { m_host.SetMessageOwner(nullptr); }
    QStringList Shown(const std::function<void()>& key)
    {
        CVorbelModalAnswers answers;
        key();
        return answers.Unexpected();
    }
    CVorbelHost& m_host;
};

} // namespace

// Regression: "LD TSD.Q" pasted into a program where TSD is a BOOL was accepted silently (and then
// monitored as a bare number), while typing the line there is refused. The paste refuses it with the
// message typing gives, and leaves the lines as they were.
TEST_F(VorbelPasteDeclarations, AMemberLinePastedWhereItsInstanceIsABoolIsRefusedAsTypingItIs)
{
    ASSERT_TRUE(frame->CloseILWindow(target));
    std::ofstream(path + ".var") << "vorbel-declarations 1\nvariable TSD 0 0\n";
    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(path)));
    target = frame->GetActiveILWindow();
    CVorbelHost& host = vorbel.GetHost();
    const std::string before = VorbelWindowRecords(host, target);
    VorbelPasteMessages messages(host, frame);

    Activate(target);
    auto* box = frame->GetSubWindow(target)->widget()->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
    ASSERT_NE(box, nullptr);
    const QStringList typed = messages.Shown([box] {
        box->lineEdit()->setFocus();
        VorbelTypeKeys(box, QStringLiteral("LD TSD.Q"));
        VorbelPressEnter(box);
    });
    ASSERT_EQ(typed, QStringList{QString::fromUtf8("'TSD' 은(는) FB 인스턴스로 정의되어 있지 않습니다.")})
        << "typing refuses it";
    ASSERT_EQ(VorbelWindowRecords(host, target), before);

    Activate(copied);
    auto* rows = frame->GetSubWindow(copied)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(rows, &home);
    ASSERT_EQ(frame->RunCommand(ilcmd::kCopy), 1);
    Activate(target);
    const QStringList pasted = messages.Shown([this] { frame->RunCommand(ilcmd::kPaste); });
    EXPECT_EQ(pasted, typed) << "the paste refuses it as typing does";
    EXPECT_EQ(VorbelWindowRecords(host, target), before) << "nothing pasted";
}
