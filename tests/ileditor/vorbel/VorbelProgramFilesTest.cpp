// What a programmer meets in the stand-in environment: new programs and Save As that keep typed work,
// the sample program, the command line, literals monitored as their own values and forces that hold.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CFakePlc.h"
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/CMemoryHost.h"
#include "ileditor/vorbel/CVorbelForceDialog.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/VorbelLiterals.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>

#include <cstring>

namespace {

// The programs typed into live in the inherited frame. Its folder, sample path and the file name
// given to the next file question (answer) are inherited too, so a test sets answer before it runs
// a command that asks.
struct VorbelProgramFiles : CVorbelShownFrame, ::testing::Test {
    void SetUp() override { StartShown(); }
    // Takes no window id: the text goes through the main frame, so the program meant has to be in
    // front before the call.
    void Type(const QString& text) { VorbelEnterStatement(*frame, text); }
    // Reads the rows back from the host as strings, by window id. A reopened program is looked up
    // again through the active window, not by the id it had before it was closed.
    std::vector<std::string> Operands(ILWindowId window) { return VorbelWindowRows(vorbel.GetHost(), window); }
};

} // namespace

TEST_F(VorbelProgramFiles, NewProgramIsMadeTypedSavedAndReopened)
{
    const QString path = dir.filePath("new.src");
    answer = dir.filePath("new"); // the extension is added
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdNew), 1);
    ASSERT_TRUE(QFileInfo(path).isFile()) << "the program's file is made at once";
    const ILWindowId window = frame->GetActiveILWindow();
    // An id of 0 means that no window is in front.
    ASSERT_NE(window, 0u);
    Type(QStringLiteral("LD START"));
    Type(QStringLiteral("ST MOTOR"));
    EXPECT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    EXPECT_EQ(vorbel.GetHost().NeedSave(window), 0);
    // Taken while the window is still open, to be compared with what the file gives back after the
    // reopening.
    const auto typed = Operands(window);
    ASSERT_TRUE(frame->CloseILWindow(window));
    ASSERT_TRUE(frame->OpenProgram(path));
    EXPECT_EQ(Operands(frame->GetActiveILWindow()), typed);
    // Equal lists alone would also pass if the typing had reached neither of them; the first row
    // shows that it did arrive.
    EXPECT_EQ(typed.front(), "LD START");
}

TEST_F(VorbelProgramFiles, ProgramNamedWithoutAFileGetsItsFileAtTheFirstSave)
{
    // The only way to start a program before: name a missing file, then Ctrl+S said it could not be made.
    const QString path = dir.filePath("missing.src");
    // Opening succeeds although no file is there. The file is looked for only after the save
    // below.
    ASSERT_TRUE(frame->OpenProgram(path));
    Type(QStringLiteral("LD START"));
    EXPECT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(vorbel.GetHost().NeedSave(frame->GetActiveILWindow()), 0);
}

TEST_F(VorbelProgramFiles, SaveAsKeepsEditingTheProgramUnderItsNewName)
{
    const QString original = QString::fromStdString(path);
    // The bytes on disk before anything is typed. If the file can't be read this is empty, and the
    // comparison further down fails against the sample's content instead of passing by accident.
    const QByteArray before = [&] {
        QFile file(original);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_TRUE(frame->OpenProgram(original));
    const ILWindowId window = frame->GetActiveILWindow();
    // An edit not yet saved, so that the copy and the original must differ: the new row belongs in
    // the copy alone.
    Type(QStringLiteral("LD STOP"));
    answer = dir.filePath("copy.SRC"); // an upper-case extension is kept as it is
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgramAs), 1);
    // Compared in full, so a second extension added behind the upper-case one (copy.SRC.src) would
    // fail here.
    EXPECT_EQ(frame->GetProgramPath(window), answer);
    EXPECT_EQ(frame->GetSubWindow(window)->windowTitle(), answer);
    EXPECT_EQ(vorbel.GetHost().NeedSave(window), 0);
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the old file stays as it was";
    const auto typed = Operands(window);
    ASSERT_TRUE(frame->CloseILWindow(window));
    ASSERT_TRUE(frame->OpenProgram(answer));
    EXPECT_EQ(Operands(frame->GetActiveILWindow()), typed);

    // A name the window may not take leaves it where it was.
    const ILWindowId copy = frame->GetActiveILWindow();
    // Called directly, without the file question. The folders in the path do not exist, so the
    // file can't be made, and the window has to keep its old path.
    EXPECT_FALSE(frame->SaveProgramAs(dir.filePath("no/such/folder/x.src")));
    EXPECT_EQ(frame->GetProgramPath(copy), answer);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no/such/folder/x.src")));
}

TEST_F(VorbelProgramFiles, OpeningAnOpenProgramBringsItsWindowForward)
{
    const QString original = QString::fromStdString(path);
    ASSERT_TRUE(frame->OpenProgram(original));
    const ILWindowId first = frame->GetActiveILWindow();
    // Puts another window in front first; otherwise the first program would still be active
    // whether or not the second opening did anything.
    ASSERT_TRUE(frame->OpenProgram(dir.filePath("other.src")));
    ASSERT_TRUE(frame->OpenProgram(original));
    EXPECT_EQ(frame->GetActiveILWindow(), first);
    // Three openings but two windows: the repeated path must not add one.
    EXPECT_EQ(frame->findChild<QMdiArea*>()->subWindowList().size(), 2);
}

TEST_F(VorbelProgramFiles, NewWindowsOpenInsideTheWindowArea)
{
    // Enough windows that a placement moving each one a step further, without ever starting over,
    // would run out of the area.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(frame->OpenProgram(dir.filePath(QStringLiteral("p%1.src").arg(i))));
    auto* area = frame->findChild<QMdiArea*>();
    // Subwindows are children of the viewport, so their geometry is in the same coordinates as
    // this rectangle, and no mapping is needed.
    const QRect inside = area->viewport()->rect();
    for (QMdiSubWindow* window : area->subWindowList())
        EXPECT_TRUE(inside.contains(window->geometry())) << window->windowTitle().toStdString();
}

TEST_F(VorbelProgramFiles, SampleProgramIsCopiedIntoTheDocumentsAndOpened)
{
    // The user's documents are the test's own folder for this test alone.
    struct HomeFolder {
        // The old value is taken in the initialiser list, before the body overwrites the variable.
        explicit HomeFolder(const QString& home) : old(qgetenv("HOME")) { qputenv("HOME", home.toUtf8()); }
        // Runs on every way out of the test, a failed ASSERT included, so later tests in the
        // process do not inherit the temporary folder as their home.
        ~HomeFolder() { qputenv("HOME", old); }
        QByteArray old;
    } home(dir.path());
    frame->SetSampleProgram(QStringLiteral(ZARVO_SOURCE_DIR "/content/ileditor/sample/motor.src"));
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdOpenSample), 1);
    const ILWindowId window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    const QString copy = frame->GetProgramPath(window);
    // The program opened must be the copy; editing the path set above would change the sample
    // itself.
    EXPECT_NE(copy, QStringLiteral(ZARVO_SOURCE_DIR "/content/ileditor/sample/motor.src"));
    EXPECT_TRUE(copy.startsWith(dir.path())) << copy.toStdString();
    // A whole program, to be run and edited at run time as it stands: it ends with its END line.
    const std::vector<std::string> operands = Operands(window);
    // Guards the index below and asks for at least one row ahead of END and the closing NOP. Rows
    // without an operand keep the blank behind the instruction, hence "END ".
    ASSERT_GT(operands.size(), 2u);
    EXPECT_EQ(operands[operands.size() - 2], "END ");
    EXPECT_EQ(operands.back(), "NOP ");
}

TEST_F(VorbelProgramFiles, OpenDialogsStartInTheProgramsFolder)
{
    struct HomeFolder {
        explicit HomeFolder(const QString& home) : old(qgetenv("HOME")) { qputenv("HOME", home.toUtf8()); }
        ~HomeFolder() { qputenv("HOME", old); }
        QByteArray old;
    } home(dir.path());
    const QString programs = QDir(dir.path() + QStringLiteral("/Documents/Vorbel")).absolutePath();
    // The action first: a file dialog otherwise starts where the one before it ended.
    for (const int nID : {int(CVorbelMainFrame::kCmdOpenAction), int(CVorbelMainFrame::kCmdOpen)}) {
        SCOPED_TRACE(nID);
        QString folder;
        CVorbelModalAnswers answers;
        // Queued before the command runs, since a modal dialog holds RunCommand until it is
        // closed. If the dialog is no QFileDialog, folder stays empty and the comparison below
        // fails; it is closed in either case, so the test does not hang.
        answers.Add([&folder](QWidget& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog))
                folder = files->directory().absolutePath();
            dialog.close();
        });
        frame->RunCommand(nID);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(folder.toStdString(), programs.toStdString());
    }
}

TEST(VorbelArguments, HelpAndMistakesStopBeforeTheProgramStarts)
{
    struct Case {
        QStringList args;
        CVorbelApp::Arguments result;
        QStringList programs;
        std::string tarquil;
    };
    // Programs named before a help switch are still collected, --tarquil without a value is a
    // mistake, and after -- even --help counts as a program name.
    const Case cases[] = {
        {{"vorbel", "--help"}, CVorbelApp::Arguments::help, {}, ""},
        {{"vorbel", "a.src", "-h"}, CVorbelApp::Arguments::help, {"a.src"}, ""},
        {{"vorbel", "--bogus"}, CVorbelApp::Arguments::mistaken, {}, ""},
        {{"vorbel", "--tarquil"}, CVorbelApp::Arguments::mistaken, {}, ""},
        {{"vorbel", "--tarquil", "lib.so", "a.src", "b.src"}, CVorbelApp::Arguments::run, {"a.src", "b.src"}, "lib.so"},
        {{"vorbel", "--", "--help"}, CVorbelApp::Arguments::run, {"--help"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        VorbelOptions options;
        QStringList programs;
        QString message;
        EXPECT_EQ(CVorbelApp::ParseArguments(c.args, options, programs, message), c.result);
        EXPECT_EQ(programs, c.programs);
        EXPECT_EQ(options.tarquilPath, c.tarquil);
        if (c.result != CVorbelApp::Arguments::run)
            EXPECT_TRUE(message.contains(QString::fromUtf8("사용법: vorbel")));
    }
}

TEST(VorbelLiterals, LiteralsReadAsTheirTypeAndValue)
{
    struct Case {
        const char* text;
        std::uint32_t type;
        std::uint64_t value;
    };
    // Durations are in milliseconds: 1h30m is 5400 s, so 5400000. A negative duration is cut to 32
    // bits, with the upper half zero, while -3 keeps its sign through all 64. Dates count seconds
    // from 1970, the time of day milliseconds (8.5 h is 30600 s, so 30600000), and DT holds its
    // seconds shifted up by 16 bits.
    const Case cases[] = {
        {"T#5S", 15, 5000},
        {"t#1h30m", 15, 5400000},
        {"TIME#1.5s", 15, 1500},
        {"T#-200ms", 15, static_cast<std::uint32_t>(-200)},
        {"TRUE", 0, 0xFF},
        {"false", 0, 0},
        {"BOOL#1", 0, 0xFF},
        {"16#FF", 6, 255},
        {"2#1010", 6, 10},
        {"1_000", 6, 1000},
        {"-3", 6, static_cast<std::uint64_t>(-3)},
        {"INT#7", 6, 7},
        {"D#2024-01-01", 16, 1704067200},
        {"TOD#08:30:00", 17, 30600000},
        {"DT#2024-01-01-00:00:10", 18, std::uint64_t{1704067210} << 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto literal = ParseVorbelLiteral(c.text);
        ASSERT_TRUE(literal.has_value());
        EXPECT_EQ(literal->type, c.type);
        EXPECT_EQ(literal->value, c.value);
    }
    const auto real = ParseVorbelLiteral("1.5");
    ASSERT_TRUE(real.has_value());
    EXPECT_EQ(real->type, 13u);
    float f = 0;
    // A real literal carries the bit pattern of a 32-bit float in the low half of value, not a
    // converted number; memcpy reads it back without breaking the aliasing rules.
    const auto bits = static_cast<std::uint32_t>(real->value);
    std::memcpy(&f, &bits, sizeof f);
    EXPECT_EQ(f, 1.5f);
    const auto text = ParseVorbelLiteral("'abc'");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->type, 19u);
    // String literals deliver their characters in text, without the quotes.
    EXPECT_EQ(text->text, "abc");
    // Names and addresses must stay operands, and a malformed literal (unknown unit, no digits,
    // month 13, a digit outside the base) gives nothing rather than a partial value.
    for (const char* notLiteral : {"START", "%IX0.0", "T#5X", "T#", "D#2024-13-01", "16#GG", "A.B", ""})
        EXPECT_FALSE(ParseVorbelLiteral(notLiteral).has_value()) << notLiteral;
}

TEST(VorbelMonitorValues, LiteralOperandsKeepTheirValueWhileVariablesCount)
{
    CMemoryHost host;
    const ILWindowId window = host.AddWindow();
    const char* const names[] = {"T#5S", "COUNT", "TRUE", "5"};
    // One block holds the entries back to back, entry i at i * sizeof(ILMonitorEntry); the reading
    // below relies on the same layout.
    const ILBlockId block = host.BlockAlloc(std::size(names) * sizeof(ILMonitorEntry));
    {
        const ILBlockView view = host.BlockLock(block);
        for (std::size_t i = 0; i < std::size(names); ++i) {
            ILMonitorEntry entry{};
            ILSetText(entry.name, names[i]);
            // The type is asked from the host for each name, as literals and variables differ in
            // it.
            entry.type = static_cast<std::uint32_t>(host.RetVarTypeForMon(window, names[i]));
            ILStoreRecord(view.data + i * sizeof(ILMonitorEntry), entry);
        }
        host.BlockUnlock(block);
    }
    // The fills are given only the window, so the block has to be in this slot before the first of
    // them.
    host.MySetWindowLong(window, kILSlotMonitorBlock, block);
    CFakePlc plc;
    plc.Run();
    for (int scan = 0; scan < 3; ++scan) {
        host.FillMonitorValues(window, plc);
        plc.Scan();
    }
    // The last fill in the loop ran before the third scan and saw COUNT at 2; this one picks up 3.
    host.FillMonitorValues(window, plc);
    const ILBlockView view = host.BlockLock(block);
    auto value = [&](std::size_t i) {
        return ILLoadRecord<ILMonitorEntry>(view.data + i * sizeof(ILMonitorEntry)).valueLow.get();
    };
    EXPECT_EQ(value(0), 5000u) << "T#5S is five seconds, whatever the scans";
    EXPECT_EQ(value(1), 3u) << "a variable counts on with every scan";
    EXPECT_EQ(value(2), 0xFFu);
    EXPECT_EQ(value(3), 5u);
    // The views are used only between lock and unlock, so all values are read before this.
    host.BlockUnlock(block);
}

TEST(VorbelForce, ForcedValueHoldsThroughScansUntilReleased)
{
    CFakePlc plc;
    plc.Run();
    plc.SetValue("A", 10);
    plc.Force("B", 1);
    plc.Scan();
    plc.Scan();
    // A is set, not forced, so two scans take it from 10 to 12, while the forced B stays at 1.
    EXPECT_EQ(plc.ValueOf("A"), 12);
    EXPECT_EQ(plc.ValueOf("B"), 1);
    EXPECT_TRUE(plc.IsForced("B"));
    plc.Release("B");
    plc.Scan();
    // Counting goes on from the forced value: 1 and one scan make 2.
    EXPECT_EQ(plc.ValueOf("B"), 2);
    plc.Force("A", 0);
    plc.Force("B", 0);
    // Two operands are forced, so releasing just one of them would still leave HasForced true.
    plc.ReleaseAll();
    EXPECT_FALSE(plc.HasForced());
}

TEST(VorbelForce, DialogOffersTheValuesOfTheOperandsType)
{
    EnsureQtApplication();
    {
        // The arguments are the operand, its type, its counter and whether it is forced. The type
        // decides which input box exists; the getters of the others return null.
        CVorbelForceDialog dialog(QStringLiteral("START"), 0, 7, false);
        ASSERT_NE(dialog.GetBoolBox(), nullptr);
        EXPECT_EQ(dialog.GetIntegerBox(), nullptr);
        QStringList items;
        for (int i = 0; i < dialog.GetBoolBox()->count(); ++i)
            items << dialog.GetBoolBox()->itemText(i);
        EXPECT_EQ(items, (QStringList{"TRUE", "FALSE"}));
        EXPECT_EQ(dialog.GetBoolBox()->currentText(), QStringLiteral("TRUE")) << "counter 7 shows TRUE";
        dialog.GetBoolBox()->setCurrentIndex(1);
        EXPECT_EQ(dialog.GetCounter(), 0);
        EXPECT_FALSE(dialog.GetReleaseButton()->isEnabled()) << "nothing forced to release";
    }
    {
        CVorbelForceDialog dialog(QStringLiteral("LEVEL"), 13, 9, true);
        ASSERT_NE(dialog.GetRealBox(), nullptr);
        // A real is shown as half its counter: 9 gives 4.5, and 2.0 entered gives 4 back.
        EXPECT_DOUBLE_EQ(dialog.GetRealBox()->value(), 4.5);
        dialog.GetRealBox()->setValue(2.0);
        EXPECT_EQ(dialog.GetCounter(), 4);
        EXPECT_TRUE(dialog.GetReleaseButton()->isEnabled());
        dialog.GetReleaseButton()->click();
        EXPECT_EQ(dialog.GetChoice(), CVorbelForceDialog::Choice::release);
    }
    {
        CVorbelForceDialog dialog(QStringLiteral("N"), 6, -4, false);
        ASSERT_NE(dialog.GetIntegerBox(), nullptr);
        // A negative counter comes through the integer box with its sign.
        EXPECT_EQ(dialog.GetCounter(), -4);
    }
}

TEST_F(VorbelProgramFiles, UndeclaredOperandIsDeclaredOnTheSpotOrNothingIsWritten)
{
    ASSERT_TRUE(frame->OpenProgram(dir.filePath("declare.src")));
    const ILWindowId window = frame->GetActiveILWindow();
    CVorbelHost& host = vorbel.GetHost();
    QString asked;
    // Hides the fixture's member of the same name. Below zero the chooser cancels; from 0 on it
    // picks BOOL. It is a switch, not the index of a choice.
    int answer = -1;
    host.SetDeclarationChooser([&](const QString& name, const std::vector<CVorbelHost::Declaration>& choices) {
        asked = name;
        // BOOL is found by its label, so the order in which the host offers the declarations does
        // not matter.
        for (std::size_t i = 0; answer >= 0 && i < choices.size(); ++i)
            if (choices[i].label == QStringLiteral("BOOL"))
                return static_cast<int>(i);
        return -1;
    });
    const auto before = Operands(window);
    Type(QStringLiteral("LD NOSUCH"));
    EXPECT_EQ(asked, QStringLiteral("NOSUCH"));
    EXPECT_LT(host.SearchTable(window, "NOSUCH"), 0) << "cancelled: nothing declared";
    EXPECT_EQ(Operands(window), before) << "cancelled: nothing written";

    answer = 0;
    Type(QStringLiteral("LD NOSUCH"));
    EXPECT_GE(host.SearchTable(window, "NOSUCH"), 0);
    ASSERT_FALSE(Operands(window).empty());
    EXPECT_EQ(Operands(window).front(), "LD NOSUCH");
    // The chooser refers to locals of this body, while the host belongs to the fixture and
    // outlives them, so it is taken out before they go.
    host.SetDeclarationChooser(nullptr);
}

// Regression: the outputs of a TON and a CTU (TMR1.Q, CNT1.CV) were monitored as raw counts, every
// member of an instance taken for an INT.
TEST(VorbelMonitorValues, AnInstancesMembersAreMonitoredAsTheirBlocksParametersAreTyped)
{
    auto environment = std::make_shared<CILEnvironment>();
    std::string error;
    ASSERT_TRUE(environment->Load(ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", &error)) << error;
    CMemoryHost host;
    host.SetEnvironment(environment);
    const ILWindowId window = host.AddWindow();
    // The last argument names the block type, from which the members' types are looked up in the
    // loaded environment.
    ASSERT_TRUE(host.DeclareVariable(window, "TMR1", 0, 27, "TON"));
    ASSERT_TRUE(host.DeclareVariable(window, "CNT1", 0, 27, "CTU"));
    // Type 15 is the one T#5S has, 0 that of TRUE and 6 that of a plain integer. Member names
    // match in either case (CNT1.q), and a member the block does not have falls back to 6.
    const struct {
        const char* operand;
        int type;
    } cases[] = {
        {"TMR1.Q", 0}, {"TMR1.ET", 15}, {"TMR1.IN", 0}, {"TMR1.PT", 15},
        {"CNT1.Q", 0}, {"CNT1.CV", 6},  {"CNT1.q", 0},  {"CNT1.NOPE", 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host.RetVarTypeForMon(window, c.operand), c.type) << c.operand;
}
