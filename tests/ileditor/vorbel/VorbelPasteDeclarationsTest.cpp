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

// The window brought forward with the keyboard on its lines.
void VorbelActivateRows(CVorbelMainFrame* frame, ILWindowId window)
{
    QMdiSubWindow* sub = frame->GetSubWindow(window);
    sub->mdiArea()->setActiveSubWindow(sub);
    ASSERT_EQ(frame->GetActiveILWindow(), window);
    sub->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"))->setFocus();
}

// The line of from (by the caret keys and Copy), pasted into to at its caret.
void VorbelCopyLineAndPaste(CVorbelMainFrame* frame, ILWindowId from, int line, ILWindowId to)
{
    VorbelActivateRows(frame, from);
    auto* rows = frame->GetSubWindow(from)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(rows, &home);
    for (int i = 0; i < line; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(rows, &down);
    }
    ASSERT_EQ(frame->RunCommand(ilcmd::kCopy), 1);
    VorbelActivateRows(frame, to);
    frame->RunCommand(ilcmd::kPaste);
}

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

    void Activate(ILWindowId window) { VorbelActivateRows(frame, window); }

    // The copied program's line (by the caret keys and Copy), pasted before the target's first line.
    void CopyLineAndPaste(int line, std::size_t rowsAfter)
    {
        VorbelCopyLineAndPaste(frame, copied, line, target);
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

// Regression: a block selected with Shift+Down, its BOOL then changed to an INT with 변수(V)... (변수
// 변경), and the block cut: the paste into another program declared the name a BOOL, while typing the
// line there, with the declarations the program had at the cut, declares it an INT. The clip carries
// the declarations as they stand when it is copied or cut, not as they stood when the block was
// selected.
TEST_F(VorbelPasteDeclarations, ABlockCutAfterItsVariableWasChangedIsPastedWithTheChangedType)
{
    const std::string lamps = dir.filePath("lamps.src").toStdString();
    const auto image = VorbelProgramWithLines(path, {ILMakeLine(1, "LD", "LAMP1"), ILMakeLine(1, "ST", "LAMP1")});
    ASSERT_TRUE(image.has_value());
    std::ofstream(lamps, std::ios::binary)
        .write(reinterpret_cast<const char*>(image->data()), static_cast<std::streamsize>(image->size()));
    std::ofstream(lamps + ".var") << "vorbel-declarations 1\nvariable LAMP1 0 0\n";
    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(lamps)));
    const ILWindowId from = frame->GetActiveILWindow();
    CVorbelHost& host = vorbel.GetHost();
    ASSERT_LT(host.SearchTable(target, "LAMP1"), 0) << "the program pasted into does not declare it";

    // Shift+Down on the first line: a block of that line.
    Activate(from);
    auto* rows = frame->GetSubWindow(from)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(rows, &home);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
    QApplication::sendEvent(rows, &down);

    // 변수(V)..., LAMP1, Enter; in 변수 변경 INT, Enter.
    host.SetMessageOwner(frame);
    {
        CVorbelModalAnswers answers;
        answers.Add([](QWidget& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("declarationName"));
            ASSERT_NE(name, nullptr);
            VorbelTypeKeys(name, QStringLiteral("LAMP1"));
            VorbelPressEnter(name);
        });
        answers.Add([](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("변수 변경"));
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("declarationType"));
            ASSERT_NE(types, nullptr);
            const int at = types->findText(QStringLiteral("INT"));
            ASSERT_GE(at, 0);
            types->setCurrentIndex(at);
            VorbelPressEnter(types);
        });
        frame->RunCommand(ilcmd::kVariables);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
    }
    host.SetMessageOwner(nullptr);
    const auto declared = host.OwnDeclarations(from);
    ASSERT_EQ(declared.size(), 1u);
    ASSERT_EQ(declared.front().typeCode, 6) << "LAMP1 is an INT now";

    Activate(from);
    ASSERT_EQ(frame->RunCommand(ilcmd::kCut), 1);
    Activate(target);
    frame->RunCommand(ilcmd::kPaste);
    ASSERT_EQ(VorbelWindowRows(host, target).size(), 10u) << "the line is pasted";
    const int index = host.SearchTable(target, "LAMP1");
    ASSERT_GE(index, 0);
    const ILBlockId block = host.MemRead(ILHost::kVariableArray, target, static_cast<std::uint32_t>(index), 1);
    const ILBlockView view = host.BlockLock(block);
    ASSERT_NE(view.data, nullptr);
    const auto record = ILLoadRecord<ILVariableRecord>(view.data);
    host.BlockUnlock(block);
    EXPECT_EQ(record.typeCode.get(), 6) << "declared as the program it was cut from declares it";
}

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

namespace {

// Programs that declare the same names otherwise, as teachers reuse TSD and M from lesson to lesson:
// a declares TSD an on-delay timer and M an INT, b declares TSD an off-delay timer and M a BOOL, and
// c is the program lines of b are pasted into. Each test opens the three in the order its parameter
// names, so that b comes before and after its namesake and its target.
struct VorbelPaste : CVorbelWithSample, ::testing::TestWithParam<const char*> {
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        frame = vorbel.GetMainFrame();
        frame->resize(1000, 700);
        frame->show();
        WriteProgram("a", "T#5S", "variable TSD 0 27 TON\nvariable M 0 6\n");
        WriteProgram("b", "T#3S", "variable TSD 0 27 TOF\nvariable M 0 0\n");
    }

    // A program of three lines: the call of TSD with M and the preset, LD M and END.
    void WriteProgram(const char* name, const char* preset, const std::string& declarations)
    {
        const std::string file = dir.filePath(QString::fromUtf8(name) + ".src").toStdString();
        const auto image =
            VorbelProgramWithLines(path, {ILMakeLine(3, "CAL", "TSD"), ILMakeLine(3, "@", "M"),
                                          ILMakeLine(3, "@", preset), ILMakeLine(1, "LD", "M"), ILMakeLine(1, "END")});
        ASSERT_TRUE(image.has_value());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(image->data()), static_cast<std::streamsize>(image->size()));
        std::ofstream(file + ".var") << "vorbel-declarations 1\n" << declarations;
    }

    // Opens a, b and c in the parameter's order: c new, or (cDeclarations given) a program of no
    // lines that declares those itself.
    void OpenInOrder(const std::string& cDeclarations = {})
    {
        const QString c = dir.filePath(QStringLiteral("c.src"));
        if (!cDeclarations.empty()) {
            const auto image = VorbelProgramWithLines(path, {});
            ASSERT_TRUE(image.has_value());
            std::ofstream(c.toStdString(), std::ios::binary)
                .write(reinterpret_cast<const char*>(image->data()), static_cast<std::streamsize>(image->size()));
            std::ofstream(c.toStdString() + ".var") << "vorbel-declarations 1\n" << cDeclarations;
        }
        for (const char* p = GetParam(); *p; ++p) {
            const QString file = dir.filePath(QString(QChar::fromLatin1(*p)) + ".src");
            ASSERT_TRUE(*p == 'c' && cDeclarations.empty() ? frame->NewProgram(file) : frame->OpenProgram(file)) << *p;
            windows[*p - 'a'] = frame->GetActiveILWindow();
        }
        ASSERT_TRUE(windows[0] != 0 && windows[1] != 0 && windows[2] != 0);
    }

    void Activate(ILWindowId window) { VorbelActivateRows(frame, window); }

    // b's line (0 the call, 1 LD M) copied by the caret keys and Copy, and pasted into c.
    void CopyFromBAndPasteIntoC(int line) { VorbelCopyLineAndPaste(frame, windows[1], line, windows[2]); }

    // c's own declarations as its declarations file writes them: "TSD 0 27 TOF".
    std::vector<std::string> DeclaredInC()
    {
        return VorbelDeclarationTexts(vorbel.GetHost().OwnDeclarations(windows[2]));
    }

    static std::vector<std::string> VorbelDeclarationTexts(const std::vector<VorbelDeclaration>& declarations)
    {
        std::vector<std::string> texts;
        for (const VorbelDeclaration& d : declarations) {
            std::string text = d.name + " " + std::to_string(d.kind) + " " + std::to_string(d.typeCode);
            if (d.typeCode == 27)
                text += " " + d.fbType;
            if (d.typeCode == 23)
                text += " " + std::to_string(d.arrayCount) + " " + std::to_string(d.elementType);
            texts.push_back(text);
        }
        return texts;
    }

    CVorbelMainFrame* frame = nullptr;
    ILWindowId windows[3] = {0, 0, 0};
};

const std::string kVorbelOffDelayTSD = "TSD 0 27 TOF";
const std::string kVorbelBoolM = "M 0 0";

TEST_P(VorbelPaste,
       AnOffDelayTimerCopiedFromOneProgramStaysAnOffDelayTimerWhenAnotherOpenProgramDeclaresItsNameAsAnOnDelayTimer)
{
    OpenInOrder();
    CopyFromBAndPasteIntoC(0);
    EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), windows[2]),
              (std::vector<std::string>{"CAL TSD", "@ M", "@ T#3S", "NOP "}));
    EXPECT_EQ(DeclaredInC(), (std::vector<std::string>{kVorbelOffDelayTSD, kVorbelBoolM}));
}

TEST_P(VorbelPaste, ABoolCopiedFromOneProgramStaysABoolWhenAnotherOpenProgramDeclaresItsNameAsAnInt)
{
    OpenInOrder();
    CopyFromBAndPasteIntoC(1);
    EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), windows[2]), (std::vector<std::string>{"LD M", "NOP "}));
    EXPECT_EQ(DeclaredInC(), std::vector<std::string>{kVorbelBoolM});
}

// A name the program pasted into declares keeps its own declaration there, as typing the line would.
TEST_P(VorbelPaste, ANameTheProgramDeclaresItselfKeepsItsOwnDeclarationWhenALineNamingItIsPasted)
{
    OpenInOrder("variable M 0 13\n");
    CopyFromBAndPasteIntoC(1);
    EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), windows[2]), (std::vector<std::string>{"LD M", "NOP "}));
    EXPECT_EQ(DeclaredInC(), std::vector<std::string>{"M 0 13"});
}

// c declares TSD a BOOL: b's call of TSD is refused there, and M, which the call names too, is not
// declared by the paste that did not happen.
TEST_P(VorbelPaste, ARefusedPasteDeclaresNoneOfTheNamesItsLinesBring)
{
    OpenInOrder("variable TSD 0 0\n");
    const std::size_t shown = vorbel.GetHost().MessagesShown().size();
    CopyFromBAndPasteIntoC(0);
    EXPECT_GT(vorbel.GetHost().MessagesShown().size(), shown) << "the paste is refused with a message";
    EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), windows[2]), std::vector<std::string>{"NOP "});
    EXPECT_EQ(DeclaredInC(), std::vector<std::string>{"TSD 0 0"});
}

TEST_P(VorbelPaste, UndoingAPasteTakesBackWhatItDeclaredAndTheSaveThenKeepsNoneOfIt)
{
    OpenInOrder();
    CopyFromBAndPasteIntoC(1);
    CopyFromBAndPasteIntoC(0);
    ASSERT_EQ(DeclaredInC(), (std::vector<std::string>{kVorbelBoolM, kVorbelOffDelayTSD}));
    Activate(windows[2]);
    frame->RunCommand(ilcmd::kUndo);
    EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), windows[2]), (std::vector<std::string>{"LD M", "NOP "}));
    EXPECT_EQ(DeclaredInC(), std::vector<std::string>{kVorbelBoolM}) << "the call's paste declared TSD";
    frame->RunCommand(ilcmd::kUndo);
    EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), windows[2]), std::vector<std::string>{"NOP "});
    EXPECT_EQ(DeclaredInC(), std::vector<std::string>{});
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    std::ifstream in(dir.filePath(QStringLiteral("c.src.var")).toStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<VorbelDeclaration> saved{{"X", 0, 0, "", 0, 0}};
    std::string error;
    ASSERT_TRUE(VorbelParseDeclarations(text.str(), saved, error)) << error;
    EXPECT_EQ(VorbelDeclarationTexts(saved), std::vector<std::string>{});
}

// The orders the three programs open in: b (the copied program) before and after a (its namesake)
// and c (the program pasted into).
INSTANTIATE_TEST_SUITE_P(EveryOpeningOrder, VorbelPaste, ::testing::Values("abc", "acb", "bac", "bca", "cab", "cba"));

} // namespace
