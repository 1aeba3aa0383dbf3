// Variables a programmer declares while typing in the stand-in environment: they are the program's
// own, kept in vorbel's declarations file beside the program, so that they are still declared when
// the program is opened again; and an instance declared while its call is typed is an instance of
// the block that was chosen for the call.
#include "ileditor/files/ILRecords.h"
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/VorbelDeclarations.h"
#include "platform/io/SafeSave.h"
#include "tests/ileditor/print/IlRecordingPrintTarget.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct VorbelDeclarations : CVorbelWithSample, ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        frame = vorbel.GetMainFrame();
        frame->resize(1000, 700);
        frame->show();
        frame->SetFileNameAsker([this](const QString&, const QString&) { return fileAnswer; });
        // The declaration dialog: a BOOL for a plain operand, the block named for an instance.
        vorbel.GetHost().SetDeclarationChooser(
            [this](const QString& name, const std::vector<CVorbelHost::Declaration>& choices) {
                offered[name.toStdString()] = choices;
                for (std::size_t i = 0; i < choices.size(); ++i)
                    if (choices[i].label == QStringLiteral("BOOL") || choices[i].fbType == wantedBlock)
                        return static_cast<int>(i);
                return pressEnter ? 0 : -1;
            });
    }
    void TearDown() override { vorbel.GetHost().SetDeclarationChooser(nullptr); }

    void Type(const QString& text) { VorbelEnterStatement(*frame, text); }
    // The call dialog that opens after the block was picked from the list: its inputs typed in
    // order, then Enter.
    void AnswerCallDialog(std::vector<QString> inputs)
    {
        answers.Add([inputs](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("newfb"));
            QLineEdit* last = nullptr;
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("il%1").arg(102 + i));
                ASSERT_NE(edit, nullptr) << "input " << i;
                edit->setFocus();
                VorbelTypeKeys(edit, inputs[i]);
                last = edit;
            }
            VorbelPressEnter(last);
        });
    }
    int BlockIndex(const char* name)
    {
        const std::vector<std::string> names = vorbel.GetHost().FunctionBlockNames();
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }
    std::vector<ILLine> Lines(ILWindowId window)
    {
        CVorbelHost& host = vorbel.GetHost();
        std::vector<ILLine> lines(host.MemCount(ILHost::kILLineArray, window));
        const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 0, static_cast<std::uint32_t>(lines.size()));
        const ILBlockView bytes = host.BlockLock(block);
        if (bytes.data)
            std::memcpy(lines.data(), bytes.data, lines.size() * sizeof(ILLine));
        host.BlockUnlock(block);
        return lines;
    }
    // Each call row as the line window names it: "<instance's block>" on the call's own row, then
    // "<parameter>=<operand>" ("?-" for a parameter the rows cannot name).
    std::vector<std::string> CallRows(ILWindowId window)
    {
        CVorbelHost& host = vorbel.GetHost();
        const std::vector<ILLine> lines = Lines(window);
        std::vector<std::string> rows;
        for (std::size_t at = 0; at < lines.size(); ++at) {
            int index = 0;
            const ILLine* owner = FindILRowOwner(lines, at, index);
            const ILRowDispatch d = DispatchILRow(host, window, lines[at], owner, index);
            if (d.kind != ILRowKind::BlockCall)
                continue;
            if (index == 0) {
                rows.push_back(ILGetText(lines[at].operand) + ":" + ILInstanceBlockType(host, window, lines[at]));
                continue;
            }
            const auto param = d.block ? ILBlockParamName(host, *d.block, static_cast<std::size_t>(index - 1))
                                       : std::optional<std::string>();
            rows.push_back(param.value_or("?-") + "=" + ILGetText(lines[at].operand));
        }
        return rows;
    }
    std::vector<std::string> PrintedVariableList(ILWindowId window)
    {
        IlRecordingPrintTarget dc(4800, 6800, ILTextMetrics{40, 100, 0});
        EXPECT_EQ(vorbel.GetHost().PrintVariables(window, dc), 1);
        std::vector<std::string> texts;
        for (const auto& op : dc.Texts())
            texts.push_back(op.text);
        return texts;
    }
    ILVariableRecord Variable(ILWindowId window, const char* name)
    {
        CVorbelHost& host = vorbel.GetHost();
        ILVariableRecord record{};
        const int index = host.SearchTable(window, name);
        if (index < 0)
            return record;
        const ILBlockId block = host.MemRead(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1);
        const ILBlockView bytes = host.BlockLock(block);
        if (bytes.data)
            record = ILLoadRecord<ILVariableRecord>(bytes.data);
        host.BlockUnlock(block);
        return record;
    }
    // A new program "lesson" with PB_START declared a BOOL and TMR1 a TON while typing them.
    ILWindowId TypeLesson()
    {
        fileAnswer = dir.filePath("lesson");
        EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdNew), 1);
        const ILWindowId window = frame->GetActiveILWindow();
        Type(QStringLiteral("LD PB_START"));
        wantedBlock = "TON";
        vorbel.GetHost().SetListChoice(-1, BlockIndex("TON"));
        AnswerCallDialog({QStringLiteral("PB_START"), QStringLiteral("T#5S")});
        Type(QStringLiteral("CAL TMR1"));
        EXPECT_TRUE(answers.AllAnswered());
        return window;
    }

    CVorbelMainFrame* frame = nullptr;
    QString fileAnswer;
    std::string wantedBlock;
    bool pressEnter = false;
    std::map<std::string, std::vector<CVorbelHost::Declaration>> offered;
    CVorbelModalAnswers answers;
};

} // namespace

TEST_F(VorbelDeclarations, VariablesDeclaredWhileTypingAreStillDeclaredAfterTheProgramIsClosedAndReopened)
{
    ILWindowId window = TypeLesson();
    CVorbelHost& host = vorbel.GetHost();
    const std::vector<std::string> typedCalls = {"TMR1:TON", "IN=PB_START", "PT=T#5S"};
    ASSERT_EQ(CallRows(window), typedCalls);
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    const QString path = dir.filePath("lesson.src");
    ASSERT_TRUE(frame->CloseILWindow(window));
    ASSERT_TRUE(frame->OpenProgram(path));
    window = frame->GetActiveILWindow();

    EXPECT_GE(host.SearchTable(window, "PB_START"), 0);
    EXPECT_EQ(Variable(window, "PB_START").typeCode.get(), 0);
    EXPECT_EQ(Variable(window, "TMR1").typeCode.get(), 27);
    EXPECT_EQ(ILGetText(Variable(window, "TMR1").fbType), "TON");
    EXPECT_EQ(CallRows(window), typedCalls) << "the call's rows name the block's parameters";
    EXPECT_EQ(host.RetVarTypeForMon(window, "PB_START"), 0) << "monitored and forced as a BOOL";
    const std::vector<std::string> printed = PrintedVariableList(window);
    for (const char* text : {"PB_START", "BOOL", "TMR1", "TON"})
        EXPECT_NE(std::find(printed.begin(), printed.end(), text), printed.end()) << text << " is printed";
    // The names are declared: typing them again asks for nothing.
    offered.clear();
    Type(QStringLiteral("ST PB_START"));
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

TEST_F(VorbelDeclarations, AnInstanceDeclaredWhileItsCallIsTypedIsAnInstanceOfTheChosenBlock)
{
    fileAnswer = dir.filePath("counter");
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdNew), 1);
    const ILWindowId window = frame->GetActiveILWindow();
    CVorbelHost& host = vorbel.GetHost();
    // CTU picked in the block list; the declaration dialog is only confirmed with Enter.
    pressEnter = true;
    const int listsBefore = host.FunctionBlockListsShown();
    host.SetListChoice(-1, BlockIndex("CTU"));
    AnswerCallDialog({QStringLiteral("%IX0.0"), QStringLiteral("%IX0.1"), QStringLiteral("3")});
    Type(QStringLiteral("CAL CNT1"));
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(host.FunctionBlockListsShown(), listsBefore + 1);
    ASSERT_EQ(offered.count("CNT1"), 1u);
    const std::vector<CVorbelHost::Declaration>& choices = offered["CNT1"];
    ASSERT_EQ(choices.size(), 1u) << "the block is asked for once, in the list";
    EXPECT_EQ(choices.front().fbType, "CTU");
    EXPECT_EQ(Variable(window, "CNT1").typeCode.get(), 27);
    EXPECT_EQ(ILGetText(Variable(window, "CNT1").fbType), "CTU");
    EXPECT_EQ(CallRows(window), (std::vector<std::string>{"CNT1:CTU", "CU=%IX0.0", "R=%IX0.1", "PV=3"}));
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: a damaged declarations file kept its program closed, though its lines were sound. The
// lines open, the names nothing declares are named as for a missing file, and the damaged file is
// kept aside, whole, where no save writes: the next save writes the program's declarations anew.
TEST_F(VorbelDeclarations, ADamagedDeclarationsFileOpensTheLinesAndNamesWhatItCouldNotDeclare)
{
    ILWindowId window = TypeLesson();
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    const std::string saved = VorbelWindowRecords(vorbel.GetHost(), window);
    ASSERT_TRUE(frame->CloseILWindow(window));
    const QString path = dir.filePath("lesson.src");
    QFile declarations(path + ".var");
    ASSERT_TRUE(declarations.open(QIODevice::ReadOnly));
    const QByteArray sound = declarations.readAll();
    declarations.close();
    ASSERT_TRUE(sound.endsWith("variable TMR1 0 27 TON\n")) << sound.toStdString();
    // Every sound line of a damaged file is declared; the message names only the lines it could not
    // read, the copy moved aside stays as it was, and the next save writes what was declared.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* line;       // the line named at fault
        const char* undeclared; // the names the message gives as undeclared ("" none)
        QByteArray saved;       // the variable lines of the declarations file after the save
    };
    const QByteArray both("variable PB_START 0 0\nvariable TMR1 0 27 TON\n");
    const Case cases[] = {
        {"cut inside its last line", sound.left(sound.size() - 5), "4행", "TMR1", "variable PB_START 0 0\n"},
        {"garbage", QByteArray("\x00\xff\x13garbage\nvariable\n", 19), "1행", "PB_START, TMR1", ""},
        {"a block instance without its block", QByteArray("vorbel-declarations 1\nvariable TMR1 0 27\n"), "2행",
         "PB_START, TMR1", ""},
        {"a garbage line in the middle",
         QByteArray("vorbel-declarations 1\nvariable PB_START 0 0\n\x01\x02 garbage\nvariable TMR1 0 27 TON\n"), "3행",
         "", both},
        {"an unknown type", QByteArray("vorbel-declarations 1\nvariable PB_START 0 0\nvariable TMR1 0 99\n"), "3행",
         "TMR1", "variable PB_START 0 0\n"},
        {"a name declared twice",
         QByteArray("vorbel-declarations 1\nvariable PB_START 0 0\nvariable PB_START 0 6\nvariable TMR1 0 27 TON\n"),
         "3행", "", both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path + ".var.damaged");
        ASSERT_TRUE(declarations.open(QIODevice::WriteOnly | QIODevice::Truncate));
        declarations.write(c.bytes);
        declarations.close();

        ASSERT_TRUE(frame->OpenProgram(path));
        window = frame->GetActiveILWindow();
        ASSERT_NE(window, 0u);
        EXPECT_EQ(VorbelWindowRecords(vorbel.GetHost(), window), saved);
        const QString said = frame->statusBar()->currentMessage();
        EXPECT_TRUE(said.startsWith(QString::fromUtf8("변수 선언 파일이 손상되어 읽지 못했습니다: ") + path + ".var"))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.line))) << said.toStdString();
        EXPECT_TRUE(said.contains(path + ".var.damaged")) << said.toStdString();
        if (*c.undeclared != '\0')
            EXPECT_TRUE(said.endsWith(QString::fromUtf8("선언되지 않은 이름: ") + QString::fromUtf8(c.undeclared)))
                << said.toStdString();
        else
            EXPECT_FALSE(said.contains(QString::fromUtf8("선언되지 않은 이름"))) << said.toStdString();
        QFile kept(path + ".var.damaged");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
        kept.close();
        // Saved: a sound file in the program's place with what was declared, the damaged one as it was.
        ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
        ASSERT_TRUE(declarations.open(QIODevice::ReadOnly));
        EXPECT_EQ(declarations.readAll(), QByteArray("# vorbel: the variables this program declares itself\n"
                                                     "vorbel-declarations 1\n") +
                                              c.saved);
        declarations.close();
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
        kept.close();
        ASSERT_TRUE(frame->CloseILWindow(window));
    }
}

TEST_F(VorbelDeclarations, SaveAsTakesTheDeclarationsToTheNewName)
{
    TypeLesson();
    fileAnswer = dir.filePath("copy");
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgramAs), 1);
    const QString copy = dir.filePath("copy.src");
    ASSERT_EQ(frame->GetProgramPath(frame->GetActiveILWindow()), copy);
    ASSERT_TRUE(frame->CloseILWindow(frame->GetActiveILWindow()));
    ASSERT_TRUE(frame->OpenProgram(copy));
    const ILWindowId window = frame->GetActiveILWindow();
    EXPECT_EQ(ILGetText(Variable(window, "TMR1").fbType), "TON");
    EXPECT_GE(vorbel.GetHost().SearchTable(window, "PB_START"), 0);
}

TEST_F(VorbelDeclarations, ANewProgramDoesNotTakeOverTheDeclarationsOfAnEarlierOneOfItsName)
{
    QFile stale(dir.filePath("old.src.var"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("vorbel-declarations 1\nvariable STALE 0 0\n");
    stale.close();
    fileAnswer = dir.filePath("old");
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdNew), 1);
    const ILWindowId window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    EXPECT_LT(vorbel.GetHost().SearchTable(window, "STALE"), 0);
    EXPECT_GE(vorbel.GetHost().SearchTable(window, "START"), 0) << "the environment's variables stay";
}

TEST_F(VorbelDeclarations, TheSampleProgramIsCopiedWithItsDeclarations)
{
    struct HomeFolder {
        explicit HomeFolder(const QString& home) : old(qgetenv("HOME")) { qputenv("HOME", home.toUtf8()); }
        ~HomeFolder() { qputenv("HOME", old); }
        QByteArray old;
    } home(dir.path());
    const QString installed = dir.filePath("installed");
    ASSERT_TRUE(QDir().mkpath(installed));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ZARVO_SOURCE_DIR "/content/ileditor/sample/motor.src"), installed + "/motor.src"));
    QFile declarations(installed + "/motor.src.var");
    ASSERT_TRUE(declarations.open(QIODevice::WriteOnly));
    declarations.write("vorbel-declarations 1\nvariable LAMP_TEST 0 0\n");
    declarations.close();
    frame->SetSampleProgram(installed + "/motor.src");
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdOpenSample), 1);
    const ILWindowId window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    EXPECT_NE(frame->GetProgramPath(window), installed + "/motor.src");
    EXPECT_EQ(Variable(window, "LAMP_TEST").typeCode.get(), 0);
    EXPECT_GE(vorbel.GetHost().SearchTable(window, "LAMP_TEST"), 0);
}

TEST_F(VorbelDeclarations, DeclarationsThatCannotBeWrittenFailTheDeclarationPartOfTheSave)
{
    const ILWindowId window = TypeLesson();
    // A folder stands where the declarations file goes.
    const QString declarations = dir.filePath("lesson.src.var");
    ASSERT_TRUE(QFile::remove(declarations));
    ASSERT_TRUE(QDir().mkpath(declarations + "/inside"));
    EXPECT_EQ(vorbel.GetHost().EnvironmentCall(ILHost::Call::DecPartSave, window, 0), 0);
    EXPECT_TRUE(QFileInfo(declarations + "/inside").isDir()) << "nothing is written over it";
    // A timed backup holds the lines only.
    EXPECT_EQ(vorbel.GetHost().EnvironmentCall(ILHost::Call::DecPartSave, window, 1), 1);
}

namespace {

// Where the declarations file's link leads.
enum class VorbelLinkTo { nothingOutside, fileOutside, fileInside };

struct VorbelLinkCase {
    const char* how;
    VorbelLinkTo to;
};

// A writer of a program's declarations file. write makes the program in folder and writes its
// declarations, calling makeLink once the file it is about to write is to be the link, and says
// whether it wrote; declared is the name the written file declares ("" none); refused checks what
// the user is left with when it did not write.
struct VorbelDeclarationsWriter {
    const char* how;
    const char* name; // the program whose declarations are written: <folder>/<name>.src
    std::function<bool(const QString& folder, const std::function<void()>& makeLink)> write;
    std::string declared;
    std::function<void(const QString& folder)> refused;
};

} // namespace

// Regression: a save, 새 프로그램 and 다른 이름으로 저장 wrote the declarations wherever a link in
// their file's place led (a dangling one made a file in another folder).
TEST_F(VorbelDeclarations, ADeclarationsFileThatIsALinkIsWrittenOnlyWhileItStaysInTheProgramsFolder)
{
    const VorbelLinkCase links[] = {
        {"a dangling link out of the folder", VorbelLinkTo::nothingOutside},
        {"a link to a file out of the folder", VorbelLinkTo::fileOutside},
        {"a link to a file in the folder", VorbelLinkTo::fileInside},
    };
    const VorbelDeclarationsWriter writers[] = {
        {"프로그램 저장", "saved",
         [this](const QString& folder, const std::function<void()>& makeLink) {
             EXPECT_TRUE(frame->NewProgram(folder + "/saved.src"));
             Type(QStringLiteral("LD PB_START"));
             EXPECT_TRUE(QFile::remove(folder + "/saved.src.var"));
             makeLink();
             return frame->RunCommand(ilcmd::kSaveProgram) == 1;
         },
         "PB_START",
         [this](const QString& folder) {
             EXPECT_EQ(frame->statusBar()->currentMessage(),
                       QString::fromUtf8("프로그램을 저장할 수 없습니다: %1").arg(folder + "/saved.src"));
             EXPECT_NE(vorbel.GetHost().NeedSave(frame->GetActiveILWindow()), 0) << "still to be saved";
             const auto section = VorbelReadSection((folder + "/saved.src").toStdString());
             ASSERT_TRUE(section.has_value());
             EXPECT_EQ(VorbelRecordsText(section->records), "") << "the lines wait with their declarations";
         }},
        {"새 프로그램", "new",
         [this](const QString& folder, const std::function<void()>& makeLink) {
             makeLink();
             return frame->NewProgram(folder + "/new.src");
         },
         "",
         [this](const QString& folder) {
             EXPECT_FALSE(QFileInfo::exists(folder + "/new.src")) << "no program is made";
             EXPECT_TRUE(frame->statusBar()->currentMessage().contains(folder + "/new.src.var"))
                 << frame->statusBar()->currentMessage().toStdString();
         }},
        {"다른 이름으로 저장", "copy",
         [this](const QString& folder, const std::function<void()>& makeLink) {
             EXPECT_TRUE(frame->NewProgram(folder + "/original.src"));
             Type(QStringLiteral("LD PB_START"));
             makeLink();
             return frame->SaveProgramAs(folder + "/copy.src");
         },
         "PB_START",
         [this](const QString& folder) {
             EXPECT_EQ(frame->GetProgramPath(frame->GetActiveILWindow()), folder + "/original.src");
             EXPECT_FALSE(QFileInfo::exists(folder + "/copy.src")) << "no copy is left";
         }},
    };
    const QByteArray kept("vorbel-declarations 1\nvariable KEPT 0 0\n");
    int n = 0;
    for (const VorbelDeclarationsWriter& writer : writers) {
        for (const VorbelLinkCase& c : links) {
            SCOPED_TRACE(std::string(writer.how) + ", " + c.how);
            const QString folder = dir.filePath(QStringLiteral("programs%1").arg(n));
            const QString outside = dir.filePath(QStringLiteral("elsewhere%1").arg(n++));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(QDir().mkpath(outside));
            const QString target = (c.to == VorbelLinkTo::fileInside ? folder : outside) + "/shared.var";
            if (c.to != VorbelLinkTo::nothingOutside) {
                QFile file(target);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(kept);
            }
            const QString link = folder + "/" + QLatin1String(writer.name) + ".src.var";
            const bool wrote = writer.write(folder, [&] { EXPECT_TRUE(QFile::link(target, link)); });
            EXPECT_EQ(wrote, c.to == VorbelLinkTo::fileInside);
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
            if (c.to == VorbelLinkTo::fileInside) {
                // The file in the program's folder holds the program's declarations.
                const auto bytes = ReadWholeFile(target.toStdString());
                ASSERT_TRUE(bytes.has_value());
                std::vector<VorbelDeclaration> declared;
                std::string error;
                ASSERT_TRUE(VorbelParseDeclarations(std::string(bytes->begin(), bytes->end()), declared, error))
                    << error;
                std::string names;
                for (const VorbelDeclaration& d : declared)
                    names += d.name;
                EXPECT_EQ(names, writer.declared);
            } else {
                writer.refused(folder);
                if (c.to == VorbelLinkTo::fileOutside) {
                    QFile file(target);
                    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                    EXPECT_EQ(file.readAll(), kept) << "the file out of the folder is as it was";
                }
                EXPECT_EQ(QDir(outside).entryList(QDir::Files).size(), c.to == VorbelLinkTo::fileOutside ? 1 : 0)
                    << "nothing is made out of the folder";
            }
            // The programs are closed without their saves (아니요), which are refused.
            vorbel.GetHost().SetDefaultAnswer(kILIdNo);
            for (ILWindowId open = frame->GetActiveILWindow(); open != 0; open = frame->GetActiveILWindow())
                ASSERT_TRUE(frame->CloseILWindow(open));
            vorbel.GetHost().SetDefaultAnswer(kILIdOk);
        }
    }
}

namespace {

struct VorbelMissingDeclarationsCase {
    const char* how;
    const char* declarations; // the copy's declarations file (nullptr: none)
    const char* said;         // the status bar after opening (%1: the declarations file)
};

} // namespace

// Regression: a copy of a program without its declarations file opened with its instances and
// variables undeclared ("?-" rows), and nothing said why.
TEST_F(VorbelDeclarations, AProgramOpenedWithoutItsDeclarationsSaysWhichFileIsMissingAndWhatItDoesNotDeclare)
{
    const ILWindowId lesson = TypeLesson();
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    ASSERT_TRUE(frame->CloseILWindow(lesson));
    const QString original = dir.filePath("lesson.src");
    const VorbelMissingDeclarationsCase cases[] = {
        {"no declarations file", nullptr, "변수 선언 파일이 없습니다: %1\n선언되지 않은 이름: PB_START, TMR1"},
        {"a declarations file without the instance", "vorbel-declarations 1\nvariable PB_START 0 0\n",
         "변수 선언 파일에 없는 이름이 있습니다: %1\n선언되지 않은 이름: TMR1"},
        {"a declarations file with both", "vorbel-declarations 1\nvariable PB_START 0 0\nvariable TMR1 0 27 TON\n",
         "준비"},
    };
    int n = 0;
    for (const VorbelMissingDeclarationsCase& c : cases) {
        SCOPED_TRACE(c.how);
        const QString copy = dir.filePath(QStringLiteral("copy%1.src").arg(n++));
        ASSERT_TRUE(QFile::copy(original, copy));
        if (c.declarations) {
            QFile file(copy + ".var");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.declarations);
        }
        const std::vector<std::uint8_t> bytes = VorbelFileBytes(copy.toStdString());
        frame->statusBar()->showMessage(QString::fromUtf8("준비"));
        ASSERT_TRUE(frame->OpenProgram(copy)) << "the program opens all the same";
        const ILWindowId window = frame->GetActiveILWindow();
        EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
                  QString::fromUtf8(c.said).replace("%1", copy + ".var").toStdString());
        // Nothing is lost: the rows are the file's, and nothing was written.
        const auto section = VorbelReadSection(copy.toStdString());
        ASSERT_TRUE(section.has_value());
        EXPECT_EQ(VorbelRecordsText(VorbelStoredPart(VorbelWindowRecords(vorbel.GetHost(), window))),
                  VorbelRecordsText(section->records));
        EXPECT_EQ(VorbelFileBytes(copy.toStdString()), bytes);
        EXPECT_EQ(QFileInfo::exists(copy + ".var"), c.declarations != nullptr);
        ASSERT_TRUE(frame->CloseILWindow(window));
    }
}

// Regression: the printed variable list gave an array as "ARRAY", without its bounds or the type of
// its elements.
TEST_F(VorbelDeclarations, ThePrintedVariableListGivesAnArrayWithItsBoundsAndElementType)
{
    fileAnswer = dir.filePath("arrays");
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdNew), 1);
    const ILWindowId window = frame->GetActiveILWindow();
    CVorbelHost& host = vorbel.GetHost();
    // Four INTs (type 6); REALs (type 13) of a count not fixed, as an input may be.
    ASSERT_TRUE(host.DeclareVariable(window, "COUNTS", 0, 23, "", 4, 6));
    ASSERT_TRUE(host.DeclareVariable(window, "LEVELS", 1, 23, "", -1, 13));
    const std::vector<std::string> printed = PrintedVariableList(window);
    // The environment's TABLE is ten INTs.
    for (const char* text : {"ARRAY[0..3] OF INT", "ARRAY[*] OF REAL", "ARRAY[0..9] OF INT"})
        EXPECT_NE(std::find(printed.begin(), printed.end(), text), printed.end()) << text << " is printed";
    EXPECT_EQ(std::find(printed.begin(), printed.end(), "ARRAY"), printed.end()) << "no array without its bounds";
}
