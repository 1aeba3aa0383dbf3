// The plug-in's plain C exports as an outside environment reaches them: the library's dynamic symbol
// table, and every export found by name (dlsym through vorbel's loader) and called on vorbel's open
// program window.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/plugin/TarquilExports.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/print/IlRecordingPrintTarget.h"
#include "tests/ileditor/files/IlStoreTestFiles.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names of the library's defined dynamic symbols, as nm lists them.
std::set<std::string> VorbelExportsDynamicSymbols(const std::string& library)
{
    std::set<std::string> names;
    // The path stands in single quotes so that the shell takes a library path with spaces as one
    // argument.
    const std::string command = "nm -D --defined-only '" + library + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    // When nm can't be started the set stays empty. The table test then fails, because its
    // expected set holds at least the entry point's name.
    if (!pipe)
        return names;
    std::array<char, 512> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        std::istringstream fields(line.data());
        std::string address, type, name;
        // A symbol counts only when its line gives an address, a type and a name. Shorter lines
        // are skipped.
        if (fields >> address >> type >> name)
            names.insert(name);
    }
    ::pclose(pipe);
    return names;
}

class VorbelExports : public ::testing::Test, protected CVorbelWithSample {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can rely on an open sample
    // window.
    void SetUp() override { ASSERT_TRUE(StartOnSample(window)); }
    // The caller names the function pointer type, since a symbol lookup carries no signature: F
    // has to match the export's real parameters and result. A function that returns a value can't
    // use ASSERT_NE, so a missing name is recorded as a failure and the null pointer is still
    // returned.
    template <typename F> F Export(const char* name)
    {
        F f = vorbel.GetLibrary().Export<F>(name);
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // An SFC action file: its IL section at offset 0.
    std::string ActionFile()
    {
        // START is used twice and MOTOR once, so three records give two distinct variables.
        IlBytes records[] = {IlRecord(1, "LD", "START", "start"), IlRecord(1, "AND", "START"),
                             IlRecord(1, "ST", "MOTOR", "motor")};
        const IlBytes section = IlSection(3, 1, {records[0], records[1], records[2]});
        return folder.Write("action.il", section);
    }
    IlStoreTempFolder folder;
    ILWindowId window = 0;
};

} // namespace

// Needs no fixture: the library is read as a file by nm and no window is opened.
TEST(VorbelExportsTable, DynamicSymbolsAreTheEntryPointAndTheExportsOnly)
{
    std::set<std::string> expected(std::begin(kTarquilExportNames), std::end(kTarquilExportNames));
    expected.insert(TARQUIL_ENTRY_NAME);
    // Comparing whole sets fails in both directions, on a listed export that is absent and on an
    // extra symbol that has become visible.
    EXPECT_EQ(VorbelExportsDynamicSymbols(ZARVO_TARQUIL_PATH), expected);
}

TEST_F(VorbelExports, LineStoreExportsReadTheProgramFileAndTheWindow)
{
    std::uint16_t count16 = 0;
    EXPECT_EQ(Export<TarquilLineCheckFn>("LineCheck")(0, path.c_str(), &count16), 0);
    EXPECT_EQ(count16, 8);

    // The export writes the name of its result file into this buffer. That file holds the bare
    // records with no header: 8 records of 65 bytes, 520 in all.
    std::array<char, kTarquilPathBytes> file{};
    std::uint32_t count = 0;
    ASSERT_EQ(Export<TarquilFileILCompFn>("File_IL_Comp")(path.c_str(), file.data(), &count), 1);
    EXPECT_EQ(count, 8u);
    EXPECT_EQ(IlStoreTempFolder::Read(file.data()).size(), 8u * 65u);

    // Path and count are cleared so that values left by the first call can't satisfy the checks on
    // the second.
    file.fill(0);
    count = 0;
    ASSERT_EQ(Export<TarquilWindowILCompFn>("Window_IL_Comp")(window, file.data(), &count), 1);
    EXPECT_EQ(count, 8u);
    EXPECT_STRNE(file.data(), "");
}

TEST_F(VorbelExports, TemporarySavesWriteTheWindowsLinesAndClearComments)
{
    // The saves go to a copy, which leaves the program file unchanged as the reference for the
    // comparison below.
    const std::string copy = folder.Write("copy.src", IlStoreTempFolder::Read(path));
    const int fd = ::open(copy.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(Export<TarquilTempILSaveFn>("TempILSave")(window, fd), 1);
    ::close(fd);
    EXPECT_EQ(IlStoreTempFolder::Read(copy), IlStoreTempFolder::Read(path)); // the same lines written again

    // The section at 64: every stored comment cleared in the file.
    const int fd2 = ::open(copy.c_str(), O_RDWR);
    ASSERT_GE(fd2, 0);
    EXPECT_EQ(Export<TarquilTempActionILSaveNoComtFn>("TempActionILSaveNoComt")(fd2, 64), 1);
    ::close(fd2);
    const IlBytes bytes = IlStoreTempFolder::Read(copy);
    // The first record starts at 68, four bytes into the section at 64, so eight records need at
    // least 68 + 520 = 588 bytes.
    ASSERT_GE(bytes.size(), 68u + 8u * 65u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[68 + 65 * i + 40], 0) << "record " << i;

    const int fd3 = ::open(copy.c_str(), O_RDWR);
    ASSERT_GE(fd3, 0);
    // Unlike the call on a file offset, this one takes its lines from the window and also empties
    // the comments held there, which is why the host's line is read next.
    EXPECT_EQ(Export<TarquilTempILSaveNoComtFn>("TempILSaveNoComt")(window, fd3), 1);
    ::close(fd3);
    ILHost& host = vorbel.GetHost();
    // MemRead hands back a block id, not a pointer. The line can be read only between BlockLock
    // and BlockUnlock.
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, 0, 1);
    const ILBlockView view = host.BlockLock(block);
    ASSERT_NE(view.data, nullptr);
    EXPECT_EQ(ILLoadRecord<ILLine>(view.data).comment[0], 0); // the window's lines lost theirs too
    host.BlockUnlock(block);
}

TEST_F(VorbelExports, ActionVariableExportsListRenameAndFindOperands)
{
    const std::string file = ActionFile();
    int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ILBlockId block = 0;
    std::uint32_t count = 0;
    // The variable list comes back in a host block that the caller has to release, done by
    // BlockFree at the end of the test.
    EXPECT_EQ(Export<TarquilAddILActionVariableFn>("AddILActionVariable")(window, &block, &count, fd), 1);
    EXPECT_EQ(count, 2u); // START and MOTOR
    EXPECT_NE(block, 0u);

    ::lseek(fd, 0, SEEK_SET);
    // These calls take a descriptor but no offset, so the file is rewound to the section's start
    // before each one.
    EXPECT_EQ(Export<TarquilChangeILActionVariableFn>("ChangeILActionVariable")("START", "BEGIN", fd), 1);
    ::lseek(fd, 0, SEEK_SET);
    const auto deleteVariable = Export<TarquilDeleteILActionVariableFn>("DeleteILActionVariable");
    EXPECT_EQ(deleteVariable("BEGIN", fd), 1);
    ::lseek(fd, 0, SEEK_SET);
    // A result of 0 shows that the rename reached both uses of START.
    EXPECT_EQ(deleteVariable("START", fd), 0);
    ::close(fd);
    vorbel.GetHost().BlockFree(block);
}

TEST_F(VorbelExports, MonitoringAndBreakpointExportsAnswerAsThePluginDoes)
{
    ILPlugin& plugin = *vorbel.GetPlugin();
    ILMonitorEntry entry{};
    std::strcpy(entry.name, "%QX0.0");
    entry.type = 0; // BOOL
    entry.valueLow = 1;
    std::string expected;
    // The plug-in's own answer serves as the expected text, so the test checks that the export
    // passes it on and does not fix its format.
    ASSERT_TRUE(plugin.StrTypeDef(&entry, 1, expected));
    std::array<char, 64> text{};
    EXPECT_EQ(Export<TarquilStrTypeDefFn>("StrTypeDef")(&entry, 1, text.data(), text.size()), 1);
    EXPECT_EQ(std::string(text.data()), expected);

    std::string instance;
    const std::uint32_t resource = plugin.GetILInstanceName(window, instance);
    // With the buffer full of 'x', the comparison holds only if the export writes its own
    // terminator.
    text.fill('x');
    EXPECT_EQ(Export<TarquilGetILInstanceNameFn>("GetILInstanceName")(window, text.data(), text.size()), resource);
    EXPECT_EQ(std::string(text.data()), instance);

    Export<TarquilExtractArrayVarFn>("ExtractArrayVar")(text.data(), text.size(), "LAMP[IDX]");
    EXPECT_STREQ(text.data(), "IDX");
    // The room of 3 includes the terminator, which leaves two characters of IDX.
    Export<TarquilExtractArrayVarFn>("ExtractArrayVar")(text.data(), 3, "LAMP[IDX]");
    EXPECT_STREQ(text.data(), "ID"); // cut to the caller's room

    std::uint32_t line = 77;
    EXPECT_EQ(Export<TarquilGetBreakPointFn>("GetBreakPoint")(0, window, &line, "", 0), 0); // not debugging
}

TEST_F(VorbelExports, FindExportsSearchReplaceAndKeepTheDialogState)
{
    // The text is replaced in place and grows from 6 to 9 characters, so the caller's array must
    // have room for the longer result.
    std::array<char, 41> target{};
    std::strcpy(target.data(), "MOTOR1");
    EXPECT_EQ(Export<TarquilStrreplaceFn>("strreplace")(target.data(), "1", "_RUN"), 1);
    EXPECT_STREQ(target.data(), "MOTOR_RUN");

    std::array<std::uint8_t, 1802> block{};
    EXPECT_EQ(Export<TarquilDlgStatusReadFn>("DlgStatusRead")("FIND", block.data()), 0); // nothing kept yet
    // A nonzero byte sets the block apart from the zeroed array it is read back into.
    block[0] = 1;
    EXPECT_NE(Export<TarquilDlgStatusWriteFn>("DlgStatusWrite")("FIND", block.data()), 0);
    std::array<std::uint8_t, 1802> read{};
    EXPECT_EQ(Export<TarquilDlgStatusReadFn>("DlgStatusRead")("FIND", read.data()), 1);
    EXPECT_EQ(read, block);

    // The stored section of the program, at offset 0 of a file of its own.
    IlBytes section = IlStoreTempFolder::Read(path);
    // Dropping the 64 bytes ahead of the section puts it at offset 0, where the descriptor stands
    // after opening.
    section.erase(section.begin(), section.begin() + 64);
    const std::string stored = folder.Write("stored.il", section);
    // The search text is set in the host beforehand, because MultiFindIL receives only the
    // descriptor. The hits are collected in the host as well.
    vorbel.GetHost().SetProjectFind("%QX0.0", true);
    int fd = ::open(stored.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(Export<TarquilMultiFindILFn>("MultiFindIL")(fd), 1);
    EXPECT_EQ(vorbel.GetHost().MultiFindResults().size(), 4u);
    ::lseek(fd, 0, SEEK_SET);
    EXPECT_EQ(Export<TarquilCrossReferenceILFn>("CrossReferenceIL")(fd), 1);
    EXPECT_EQ(vorbel.GetHost().CrossReferenceResults().size(), 8u);
    ::close(fd);

    Export<TarquilReplaceVarILFn>("ReplaceVarIL")(window, "%QX0.2", "%QX0.3", 0, 8);
    ILHost& host = vorbel.GetHost();
    // Row 7 is the last of the eight, so the replacement has to reach the end of the program.
    const ILBlockId lines = host.MemRead(ILHost::kILLineArray, window, 7, 1);
    const ILBlockView view = host.BlockLock(lines);
    ASSERT_NE(view.data, nullptr);
    EXPECT_EQ(ILGetText(ILLoadRecord<ILLine>(view.data).operand), "%QX0.3");
    host.BlockUnlock(lines);
}

TEST_F(VorbelExports, PrintingExportsPrintAndPreviewTheWindow)
{
    IlRecordingPrintTarget dc(4800, 7000, {50, 100, 0});
    EXPECT_EQ(Export<TarquilILPrintFromProjectFn>("ILPrintFromProject")(window, &dc), 1);
    EXPECT_EQ(Export<TarquilSFCILPrintFn>("SFCILPrint")(window, &dc), 1);

    // ILPreview doesn't return while its modal dialog is open. The click is therefore queued first
    // and runs from the dialog's own event loop.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("805"))->click();
    });
    EXPECT_EQ(Export<TarquilILPreviewFn>("ILPreview")(window), 1);
}

TEST_F(VorbelExports, DateAndTimeExportsConvertInPlace)
{
    // The conversion lengthens the text in place from 19 to 25 characters, which with the
    // terminator still fits in 32.
    std::array<char, 32> text{};
    std::strcpy(text.data(), "DT#202401051230452");
    std::strcat(text.data(), "5");
    ASSERT_EQ(Export<TarquilDTOutConversionFn>("DTOutConversion")(text.data()), 1);
    EXPECT_STREQ(text.data(), "DT#2024-01-05-12:30:45.25");
    // Converting back drops the separators and restores the digits of the input, so the two
    // exports undo each other.
    ASSERT_EQ(Export<TarquilDTInConversionFn>("DTInConversion")(text.data()), 1);
    EXPECT_STREQ(text.data(), "DT#20240105123045"
                              "25");
}

TEST_F(VorbelExports, MenuFontAndFunctionNameExportsReachThePlugin)
{
    Export<TarquilDeleteILRMenuFn>("DeleteILRMenu")();
    Export<TarquilCreateILRMenuFn>("CreateILRMenu")();
    Export<TarquilDeleteILFontFn>("DeleteILFont")();
    Export<TarquilCreateILFontFn>("CreateILFont")(96);
    const char* name = Export<TarquilgRFUNNAMEFn>("gRFUNNAME")();
    ASSERT_NE(name, nullptr);
    // The window still works with the menu and fonts made again through the exports.
    EXPECT_EQ(vorbel.GetMainFrame()->RunCommand(ilcmd::kSaveProgram), 1);
}
