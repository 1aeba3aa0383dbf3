// A program typed into the stand-in environment through its windows, with the real plug-in library:
// statements typed into the statement box and entered with Enter, a function whose missing input is
// typed into its dialog, one line refused with its message box; the program is saved, closed and
// reopened with the same records.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<ILLine> VorbelTypedLines(ILHost& host, ILWindowId window)
{
    std::vector<ILLine> lines;
    const std::uint32_t count = host.MemCount(ILHost::kILLineArray, window);
    if (count == 0 || host.MemRecordSize(ILHost::kILLineArray, window) != sizeof(ILLine)) {
        return lines;
    }
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 0, count);
    const ILBlockView bytes = host.BlockLock(block);
    lines.resize(count);
    std::memcpy(lines.data(), bytes.data, count * sizeof(ILLine));
    host.BlockUnlock(block);
    return lines;
}

struct VorbelTypedRow {
    const char* instruction;
    const char* operand;
    int rows;
};

TEST(VorbelTypedProgram, TypedProgramIsCheckedSavedAndReopened)
{
    EnsureQtApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("typed.src");
    // The environment makes a new program's file (its header and an empty section) before the editor
    // opens it.
    ASSERT_EQ(CMemoryHost::WriteProgramFileHeader(path.toStdString()), 1);

    CVorbelApp vorbel;
    VorbelOptions options;
    options.tarquilPath = ZARVO_TARQUIL_PATH;
    options.environmentPath = ZARVO_SOURCE_DIR "/content/ileditor/environment.txt";
    ASSERT_TRUE(vorbel.Start(options, std::string())) << vorbel.GetError().toStdString();
    CVorbelMainFrame* frame = vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    frame->show();
    ASSERT_TRUE(frame->OpenProgram(path));
    ILWindowId window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    QWidget* ilFrame = frame->GetSubWindow(window)->widget();
    auto* statementBox = ilFrame->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
    ASSERT_NE(statementBox, nullptr);
    QLineEdit* statement = statementBox->lineEdit();
    ASSERT_NE(statement, nullptr);

    CVorbelModalAnswers answers;
    QString refusal;
    // The keys go where the window system delivers them: to the box that has the focus.
    auto type = [&](const QString& text) {
        statement->setFocus();
        VorbelTypeKeys(statementBox, text);
        VorbelPressEnter(statementBox);
    };
    type(QStringLiteral("ld %ix0.0"));
    type(QStringLiteral("AND START"));
    type(QStringLiteral("ST %QX0.1"));
    type(QStringLiteral("loop:"));
    type(QStringLiteral("LD START"));
    // SEL with only its first input typed: the function's dialog asks for the second one.
    answers.Add([](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("NEWFUN"));
        auto* second = dialog.findChild<QLineEdit*>(QStringLiteral("il103"));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("il102"))->text(), QStringLiteral("STOP"));
        second->setFocus();
        VorbelTypeKeys(second, QStringLiteral("start"));
        VorbelPressEnter(second);
    });
    type(QStringLiteral("SEL STOP"));
    type(QStringLiteral("ST MOTOR"));
    // A BOOL operation on an INT variable is refused with its message, and nothing is written.
    answers.Add([&refusal](QWidget& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box)) {
            refusal = message->text();
        }
        VorbelPressEnter(&box);
    });
    type(QStringLiteral("S I"));
    statement->clear();
    type(QStringLiteral("JMPC LOOP"));
    type(QStringLiteral("END"));
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(refusal, QString::fromUtf8("'I' 의 변수 타입이 일치하지 않습니다."));
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();

    const std::vector<VorbelTypedRow> expected = {
        {"LD", "%IX0.0", 1}, {"AND", "START", 1}, {"ST", "%QX0.1", 1}, {"#", "LOOP", 1},
        {"LD", "START", 1},  {"SEL", "^CR", 3},   {"@", "STOP", 3},    {"@", "START", 3},
        {"ST", "MOTOR", 1},  {"JMPC", "LOOP", 1}, {"END", "", 1},      {"NOP", "", 1},
    };
    const std::vector<ILLine> lines = VorbelTypedLines(host, window);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ILGetText(lines[i].instruction), expected[i].instruction);
        EXPECT_EQ(ILGetText(lines[i].operand), expected[i].operand);
        EXPECT_EQ(lines[i].rows.get(), expected[i].rows);
    }

    EXPECT_NE(host.NeedSave(window), 0);
    EXPECT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    EXPECT_EQ(host.NeedSave(window), 0);
    ASSERT_TRUE(frame->CloseILWindow(window));
    ASSERT_TRUE(frame->OpenProgram(path));
    window = frame->GetActiveILWindow();
    const std::vector<ILLine> reopened = VorbelTypedLines(host, window);
    ASSERT_EQ(reopened.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(std::memcmp(&reopened[i], &lines[i], sizeof(ILLine)), 0) << "line " << i;
    }
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

} // namespace
