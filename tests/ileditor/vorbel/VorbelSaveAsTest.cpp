// "다른 이름으로 저장" of an IL window in the stand-in environment: the window, the program it
// edits and every later save name the new file, and the file it came from stays as it was, for a
// new program, an opened one and one named without a file.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CMemoryHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <algorithm>
#include <optional>

namespace {

// Where the window's program comes from before Save As. The switch in the test turns each value
// into a source path and the call that opens a window on it.
enum class VorbelSaveAsStart { newProgram, openedProgram, namedWithoutAFile };

struct VorbelSaveAsCase {
    const char* name;
    VorbelSaveAsStart start;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// VorbelSaveAsCase; without it a failing case is printed as raw bytes.
void PrintTo(const VorbelSaveAsCase& c, std::ostream* out)
{
    *out << c.name;
}

struct VorbelSaveAs : CVorbelShownFrame, ::testing::TestWithParam<VorbelSaveAsCase> {
    void SetUp() override { StartShown(); }
    void TypeStatement(const QString& text) { VorbelEnterStatement(*frame, text); }
    // A file that cannot be opened gives nullopt, an empty one an empty array, so comparing two
    // results also notices a file that was created or removed in between.
    static std::optional<QByteArray> Bytes(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
};

const VorbelSaveAsCase kVorbelSaveAsCases[] = {
    {"NewProgram", VorbelSaveAsStart::newProgram},
    {"OpenedProgram", VorbelSaveAsStart::openedProgram},
    {"ProgramNamedWithoutAFile", VorbelSaveAsStart::namedWithoutAFile},
};

} // namespace

TEST_P(VorbelSaveAs, TheWindowGoesOnWithTheNewFileAndSaveWritesThere)
{
    QString source;
    switch (GetParam().start) {
    case VorbelSaveAsStart::newProgram:
        source = dir.filePath("new.src");
        answer = source;
        ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdNew), 1);
        break;
    case VorbelSaveAsStart::openedProgram:
        source = QString::fromStdString(path);
        ASSERT_TRUE(frame->OpenProgram(source));
        break;
    case VorbelSaveAsStart::namedWithoutAFile:
        source = dir.filePath("missing.src");
        ASSERT_TRUE(frame->OpenProgram(source));
        break;
    }
    const ILWindowId window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    // Read before the first edit and compared after both saves. For missing.src a nullopt here
    // requires that the file still does not exist afterwards.
    const std::optional<QByteArray> before = Bytes(source);
    TypeStatement(QStringLiteral("LD START"));
    // The edit must have marked the program changed, or the zero expected after the save would
    // prove nothing.
    ASSERT_NE(vorbel.GetHost().NeedSave(window), 0);

    // Save As takes its path from answer, so it is set before the command runs.
    answer = dir.filePath("renamed.src");
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgramAs), 1);
    // The same window id is expected: Save As gives the open window a new path and opens no second
    // one.
    EXPECT_EQ(frame->GetActiveILWindow(), window);
    EXPECT_EQ(frame->GetProgramPath(window), answer);
    EXPECT_EQ(frame->GetSubWindow(window)->windowTitle(), answer);
    EXPECT_EQ(frame->GetSubWindow(window)->widget()->windowTitle(), answer);
    EXPECT_EQ(vorbel.GetHost().NeedSave(window), 0);
    EXPECT_EQ(Bytes(source), before) << "the file the program came from stays as it was";

    // The next save, as Ctrl+S gives it, goes into the new file.
    TypeStatement(QStringLiteral("ST MOTOR"));
    ASSERT_NE(vorbel.GetHost().NeedSave(window), 0);
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    EXPECT_EQ(vorbel.GetHost().NeedSave(window), 0);
    EXPECT_EQ(Bytes(source), before);
    // Taken while the window is still open, to be compared with what the new file gives back.
    const std::vector<std::string> typed = VorbelWindowRows(vorbel.GetHost(), window);
    ASSERT_TRUE(frame->CloseILWindow(window));
    ASSERT_TRUE(frame->OpenProgram(answer));
    const std::vector<std::string> reopened = VorbelWindowRows(vorbel.GetHost(), frame->GetActiveILWindow());
    EXPECT_EQ(reopened, typed);
    // Equal rows alone would also pass if both statements had been lost before the save, so each
    // is looked for by itself.
    for (const char* row : {"LD START", "ST MOTOR"})
        EXPECT_NE(std::find(reopened.begin(), reopened.end(), row), reopened.end()) << row;
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Vorbel, VorbelSaveAs, ::testing::ValuesIn(kVorbelSaveAsCases),
                         [](const ::testing::TestParamInfo<VorbelSaveAsCase>& info) { return info.param.name; });
