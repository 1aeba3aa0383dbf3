/*
 * Checks that a text file of environment tables is parsed into CILEnvironment and that CMemoryHost
 * answers lookups from it. Most tests load one shared fixture, while the refusal tests feed bad
 * text or bad paths to fresh environments. A host has no tables until SetEnvironment is called,
 * and a window's variables cannot be found until DeclareVariables has run for it.
 * InstallProjectTables then lays the same tables out as packed records in host blocks, which the
 * layout test reads byte by byte.
 */
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/CMemoryHost.h"

#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// Returns the environment even after a failed load, since GoogleTest's ASSERT macros cannot be
// used in a function that returns a value. The failure is still reported, with the loader's
// message.
std::shared_ptr<CILEnvironment> ILEnvTestFixtureTables()
{
    auto environment = std::make_shared<CILEnvironment>();
    std::string error;
    EXPECT_TRUE(environment->Load(ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", &error)) << error;
    return environment;
}

TEST(ILEnvironment, LexerClassesOfOperandTexts)
{
    const auto environment = ILEnvTestFixtureTables();
    // A refused text gives class 0 with flag 1. LD and end have the same class 104 as a plain
    // name, so only the keyword output tells them apart. A variable index as in TABLE[I] gives 106
    // and a constant one as in TABLE[3] gives 107, while an expression as in A[1+2] is refused.
    struct Case {
        const char* text;
        int tokenClass;
        int flag;
        bool keyword;
    };
    // Classes as the fixture file gives them.
    const Case cases[] = {
        {"START", 104, 0, false},    {"T1.Q", 105, 0, false},   {"TABLE[I]", 106, 0, false}, {"A.B[I]", 106, 0, false},
        {"TABLE[3]", 107, 0, false}, {"%IX0.0", 114, 0, false}, {"%QW12", 114, 0, false},    {"123", 120, 0, false},
        {"-5", 120, 0, false},       {"1.5E-3", 121, 0, false}, {"T#5s", 122, 0, false},     {"16#FF", 122, 0, false},
        {"'abc'", 123, 0, false},    {"LD", 104, 0, true},      {"end", 104, 0, true},       {"", 0, 1, false},
        {"A..B", 0, 1, false},       {"A[", 0, 1, false},       {"A[1]B", 0, 1, false},      {"A[1+2]", 0, 1, false},
        {"%X0", 0, 1, false},        {"#5", 0, 1, false},       {"'open", 0, 1, false},      {"1.2.3", 0, 1, false},
    };
    for (const Case& c : cases) {
        // Starting values that differ from what is expected: no case expects flag 9, and true is
        // wrong for all texts but the keywords, so an output left unwritten is noticed.
        std::uint8_t flag = 9;
        bool keyword = true;
        EXPECT_EQ(environment->TokenClass(c.text, &flag, &keyword), c.tokenClass) << c.text;
        EXPECT_EQ(flag, c.flag) << c.text;
        EXPECT_EQ(keyword, c.keyword) << c.text;
    }
}

TEST(ILEnvironment, KoreanNamesAreNamesAndKeepTheirBytes)
{
    const auto environment = ILEnvTestFixtureTables();
    std::uint8_t flag = 0;
    bool keyword = false;
    // "기동" holds trail bytes in the range of ASCII letters; upper-casing must not touch them.
    const std::string name = Utf8ToCp949("기동a");
    EXPECT_EQ(environment->TokenClass(name, &flag, &keyword), 104);
    // The address is given in lower case and still finds its comment. The comment comes back as
    // CP949 bytes, so the expected text is converted as well.
    EXPECT_EQ(environment->DirectComment("%ix0.0"), Utf8ToCp949("기동 버튼"));
}

TEST(ILEnvironment, FunctionsBlocksAndTypesOfTheFixture)
{
    const auto environment = ILEnvTestFixtureTables();
    // A result is the index of the entry in its table, which the getters below take, and -1 means
    // not found. Letter case does not matter, as the lookup of limit shows.
    EXPECT_EQ(environment->FindFunction("ABS"), 0);
    EXPECT_EQ(environment->FindFunction("limit"), 4);
    EXPECT_EQ(environment->FindFunction("NOSUCH"), -1);
    EXPECT_EQ(environment->FindFunctionBlock("CTU"), 2);
    ASSERT_EQ(environment->GetFunctionBlocks()[2].inputs.size(), 3u);
    EXPECT_EQ(environment->GetFunctionBlocks()[2].outputs[1].name, "CV");
    EXPECT_EQ(environment->GetFunctions()[3].params.size(), 3u);
    // With true the mask holds just the type's own bit, 1 << 6 = 0x40. With false it is 0x444,
    // which adds bits 2 and 10. An unknown type such as 99 gives an empty mask.
    EXPECT_EQ(environment->TypeMask(6, true), 0x40u);
    EXPECT_EQ(environment->TypeMask(6, false), 0x444u);
    EXPECT_EQ(environment->TypeMask(99, true), 0u);
}

TEST(ILEnvironment, BadFilesAreRefusedWithTheirLineAndKeepNothing)
{
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"lex NAME\n", "line 1:"},
        {"# c\n\nbogus 1\n", "line 3:"},
        {"fparam A 1 0\n", "line 1:"},
        {"fb TON\nfbout Q 1 0\nfbin IN 104 1 0\n", "line 3:"},
        {"function ABCDEFGHIJKLMNOPQRS 1 0 0\n", "line 1:"}, // 19 bytes
        {"function ABS 256 0 0\n", "line 1:"},
        {"function ABS 1 0x1FFFFFFFF 0\n", "line 1:"},
        {"type 1 BYTE 2\n", "line 1:"},
        {"variable T1 0 27\n", "line 1:"},
        {"variable TAB 0 23 x 6\n", "line 1:"},
        {"dcomment %IX0.0\n", "line 1:"},
    };
    for (const Case& c : cases) {
        CILEnvironment environment;
        // Gives the environment something to lose. It also shows that CR LF line ends are accepted
        // and that the error pointer may be null.
        ASSERT_TRUE(environment.Parse("lex NAME 104\r\nkeyword LD\n", nullptr));
        std::string error;
        EXPECT_FALSE(environment.Parse(c.text, &error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the line number.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " gave " << error;
        // A refused text must leave the earlier tables untouched, so the name from the first Parse
        // is still known.
        EXPECT_EQ(environment.LexClass("NAME"), 104) << c.text;
    }
    CILEnvironment environment;
    std::string error;
    EXPECT_FALSE(environment.Load("/nonexistent/environment.txt", &error));
    EXPECT_NE(error.find("/nonexistent/environment.txt"), std::string::npos);
}

TEST(ILEnvironment, HostAnswersLookupsFromTheTables)
{
    CMemoryHost host;
    const ILWindowId w = host.AddWindow();
    EXPECT_EQ(host.SearchFUN(w, "ABS"), -1);
    EXPECT_EQ(host.lex1(w, 1, "START").flag, 1); // no tables yet
    host.SetEnvironment(ILEnvTestFixtureTables());
    EXPECT_EQ(host.SearchFUN(w, "MAX"), 2);
    EXPECT_EQ(host.SearchFB(w, "TOF"), 1);
    EXPECT_EQ(host.lex1(w, 1, "TABLE[3]").tokenClass, 107);
    // The fixture's variables are in the tables by now, but this window's variable array is filled
    // only by DeclareVariables.
    EXPECT_EQ(host.SearchTable(w, "I"), -1);
    ASSERT_EQ(host.DeclareVariables(w), 1);
    EXPECT_EQ(host.SearchTable(w, "I"), 6);
    EXPECT_EQ(host.SearchTable(w, "T1"), 3);
    // Index 3 is the one SearchTable gave for T1, so the record read here is T1's, with 27 at byte
    // 24 and the text TON at byte 105.
    const ILBlockId b = host.MemRead(ILHost::kVariableArray, w, 3, 1);
    ILBlockView v = host.BlockLock(b);
    ASSERT_EQ(v.size, 149u);
    EXPECT_EQ(ILGetI32(v.data + 24), 27);
    EXPECT_STREQ(reinterpret_cast<const char*>(v.data + 105), "TON");
    host.BlockUnlock(b);
}

TEST(ILEnvironment, ProjectTablesAreLaidOutAsTheRecords)
{
    CMemoryHost host;
    host.SetEnvironment(ILEnvTestFixtureTables());
    const ILBlockId project = host.InstallProjectTables();
    ASSERT_NE(project, 0u);
    EXPECT_EQ(host.MyGetWindowLongPrj(12), project);
    ILBlockView p = host.BlockLock(project);
    // The project block holds the ids of further blocks. They are copied out before the unlock,
    // after which p.data is no longer used.
    const ILBlockId functions = ILGetU32(p.data + 16);
    const ILBlockId blocks = ILGetU32(p.data + 20);
    const ILBlockId functionParams = ILGetU32(p.data + 40);
    const ILBlockId blockParams = ILGetU32(p.data + 44);
    host.BlockUnlock(project);

    ILBlockView f = host.BlockLock(functions);
    ASSERT_EQ(f.size, 59u * 46); // six functions, the instruction-list operators, the library's user function
    // Records are packed at 46 bytes each, so SEL at index 3 starts at byte 138. Numbers inside
    // may sit at odd offsets such as 25, which is why they are read with ILGetU32 and not through
    // a pointer cast.
    const std::uint8_t* sel = f.data + 3 * 46;
    EXPECT_STREQ(reinterpret_cast<const char*>(sel), "SEL");
    EXPECT_EQ(sel[19], 19);                        // kind
    // Parameters of all functions share one table, and a function keeps the index of its first.
    // SEL has 0, so LIMIT after its three has 3.
    EXPECT_EQ(sel[21], 0);                         // first parameter
    EXPECT_EQ(f.data[4 * 46 + 21], 3);             // LIMIT's parameters follow SEL's three
    EXPECT_EQ(ILGetU32(f.data + 25), 0x000079E0u); // ABS's input mask
    host.BlockUnlock(functions);

    ILBlockView fp = host.BlockLock(functionParams);
    ASSERT_EQ(fp.size, 7u * 21); // SEL's three, LIMIT's three, MOVE's one
    EXPECT_STREQ(reinterpret_cast<const char*>(fp.data + 21), "IN0");
    EXPECT_EQ(ILGetU32(fp.data + 21 + 15), 0x0000FFFFu);
    host.BlockUnlock(functionParams);

    ILBlockView fb = host.BlockLock(blocks);
    ASSERT_EQ(fb.size, 3u * 34);
    EXPECT_STREQ(reinterpret_cast<const char*>(fb.data + 2 * 34), "CTU");
    // Bytes 19 and 20 count CTU's inputs and outputs, 3 and 2. Its parameters start at 8, and 8 +
    // 5 gives the 13 records checked below.
    EXPECT_EQ(fb.data[2 * 34 + 19], 3);
    EXPECT_EQ(fb.data[2 * 34 + 20], 2);
    EXPECT_EQ(ILGetU32(fb.data + 2 * 34 + 21), 8u); // after TON's and TOF's four each
    host.BlockUnlock(blocks);

    ILBlockView bp = host.BlockLock(blockParams);
    ASSERT_EQ(bp.size, 13u * 26);
    // Record 1 is the second parameter of TON, the first block in the table.
    const std::uint8_t* pt = bp.data + 1 * 26;
    EXPECT_STREQ(reinterpret_cast<const char*>(pt), "PT");
    EXPECT_EQ(ILGetU32(pt + 11), 104u);
    EXPECT_EQ(ILGetU32(pt + 15), 0x00008000u);
    host.BlockUnlock(blockParams);
}

} // namespace

// The environment file is read as every other file: a named pipe no one writes to, a link to a
// device that never ends, a folder and a file that declares nothing are refused at once with a
// message, so vorbel never waits forever, never runs out of memory and never runs without tables.
TEST(ILEnvironment, FilesThatAreNoEnvironmentAreRefusedAtOnceWithAMessage)
{
    // Removes the folder with the pipe, the link and the files when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string base = folder.path().toStdString();
    const std::string fifo = base + "/fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = base + "/zero.txt";
    // The link's own name looks like an ordinary text file, so the loader has to judge what the
    // link leads to.
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    const std::string subfolder = base + "/folder.txt";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(subfolder)));
    const std::string empty = base + "/empty.txt";
    const std::string comments = base + "/comments.txt";
    ASSERT_TRUE(SafeSaveFile(empty, std::string()));
    // This file is readable and has no faulty line, yet it is refused because it declares nothing.
    ASSERT_TRUE(SafeSaveFile(comments, std::string("# nothing but a comment\n\n")));
    for (const std::string& path : {fifo, zero, subfolder, empty, comments}) {
        CILEnvironment environment;
        std::string error;
        EXPECT_FALSE(environment.Load(path, &error)) << path;
        // The message must name the path, so that a user can tell which file was refused.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}
