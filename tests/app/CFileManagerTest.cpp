#include "app/CFileManager.h"
#include "app/IArchiveHooks.h"
#include "platform/archive/CArchive.h"
#include "platform/io/SafeSave.h"
#include "platform/doc/CDocumentBase.h"
#include "platform/doc/CScriptedPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// A document whose contents is one counted text; it can be told to fail in the middle of storing,
// or to read a size no memory holds.
class CTextDoc : public CDocumentBase {
public:
    std::string m_strText;
    bool m_bFail = false;
    bool m_bAbsurdSize = false;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_strText;
            if (m_bFail)
                throw CArchiveException(CArchiveException::generic, "disk full");
        } else {
            ar >> m_strText;
            if (m_bAbsurdSize)
                throw std::bad_alloc();
        }
    }
};

// Archive hooks that serve kinds 1 and 3 and record what they were asked.
class CFakeHooks : public IArchiveHooks {
public:
    std::vector<std::string> m_calls;
    bool m_bTransferResult = true;
    bool SerializeDocument(int nKind, CArchive& ar, const std::string& name, CDocumentBase* pDocument) override
    {
        m_calls.push_back(std::to_string(nKind) + (ar.IsStoring() ? " store " : " load ") + name);
        if (nKind == 2)
            return false;
        if (pDocument)
            pDocument->Serialize(ar);
        return true;
    }
    bool TransferPartList(const std::string& path, int nMode) override
    {
        m_calls.push_back("parts " + std::to_string(nMode) + " " + fs::path(path).filename().string());
        return m_bTransferResult;
    }
    bool CreatePartListFile(const std::string&) override { return true; }
};

class FileManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("zarvo-fm-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Dir() const { return folder.string() + "/"; }

    fs::path folder;
    CScriptedPrompt prompt;
    CFakeHooks hooks;
    CFileManager fm{&hooks, &prompt};
};
} // namespace

TEST(FileManagerPaths, CutPathsAtTheLastSeparatorAndDot)
{
    const struct {
        const char* path;
        const char* name;
        const char* ext;
        const char* dir;
        const char* stem;
    } cases[] = {
        {"/p/a.CPG", "a.CPG", "CPG", "/p/", "/p/a"},
        {"a.CPG", "a.CPG", "CPG", "", "a"},
        {"a.b.CPG", "a.b.CPG", "CPG", "", "a"},
        {"README", "README", "README", "", "README"},
        {"/x/a.b/c", "c", "b/c", "/x/a.b/", "/x/a"}, // the dot rules do not look at separators
        {"/p/", "", "/p/", "/p/", "/p/"},
        {"/p/회로도.CPG", "회로도.CPG", "CPG", "/p/", "/p/회로도"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFileManager::GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(CFileManager::GetFileNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(CFileManager::GetExtension(c.path), c.ext) << c.path;
        EXPECT_EQ(CFileManager::GetDirectory(c.path), c.dir) << c.path;
        EXPECT_EQ(CFileManager::StripExtension(c.path), c.stem) << c.path;
    }
}

TEST(FileManagerPaths, StripDollarCutsAtTheFirstDollarForUpTo51)
{
    EXPECT_EQ(CFileManager::StripDollar("/x.EPJ$"), "/x.EPJ");
    EXPECT_EQ(CFileManager::StripDollar("a$b$c"), "a");
    EXPECT_EQ(CFileManager::StripDollar("$"), "");
    EXPECT_EQ(CFileManager::StripDollar("/plain/path.CPG"), "/plain/path.CPG");
    const std::string many = "a" + std::string(51, '$');
    EXPECT_EQ(CFileManager::StripDollar(many), "a");
    // With 52 the first one survives: the cut takes 51 passes at most.
    EXPECT_EQ(CFileManager::StripDollar("a$b" + std::string(51, '$')), "a$b");
}

TEST_F(FileManager, NextCircuitFileNameTakesTheFirstFreeNumber)
{
    const std::string project = Dir() + "P.EPJ";
    EXPECT_EQ(CFileManager::NextCircuitFileName(Dir(), project), "P_1.CPG");
    WriteAll(folder / "P_2.CPG", "");
    EXPECT_EQ(CFileManager::NextCircuitFileName(Dir(), project), "P_1.CPG");
    WriteAll(folder / "P_1.CPG", "");
    EXPECT_EQ(CFileManager::NextCircuitFileName(Dir(), project), "P_3.CPG");
    EXPECT_EQ(CFileManager::NextCircuitFileName(Dir(), Dir() + "my.proj.EPJ"), "my.proj_1.CPG");
}

TEST_F(FileManager, FileTestsCompareNamesExactly)
{
    WriteAll(folder / "a.cpg", "");
    EXPECT_FALSE(CFileManager::IsFileInFolder(Dir(), "A.CPG"));
    EXPECT_TRUE(CFileManager::IsFileInFolder(Dir(), "a.cpg"));
    EXPECT_FALSE(CFileManager::IsFileInFolder(Dir(), "*.cpg"));
    EXPECT_TRUE(CFileManager::FileExists(Dir() + "a.cpg"));
    EXPECT_TRUE(CFileManager::FileExists(Dir() + "*.cpg"));
    EXPECT_TRUE(CFileManager::FileExists(folder.string()));
    EXPECT_FALSE(CFileManager::FileExists(Dir() + "b.cpg"));
    CFileManager::CreateFolder(Dir() + "sub");
    CFileManager::CreateFolder(Dir() + "sub"); // again: no error
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
}

TEST_F(FileManager, ReadTextFileReadsCrLfAsLfAndTellsEmptyAndMissingFiles)
{
    WriteAll(folder / "p.EPJ", "a.CPG\r\nb.CPG\r\nlone\rcr\n");
    EXPECT_EQ(fm.ReadTextFile(Dir() + "p.EPJ"), "a.CPG\nb.CPG\nlone\rcr\n");
    EXPECT_EQ(prompt.GetCount(), 0u);
    WriteAll(folder / "empty.EPJ", "");
    EXPECT_EQ(fm.ReadTextFile(Dir() + "empty.EPJ"), "0");
    EXPECT_EQ(fm.ReadTextFile(Dir() + "missing.EPJ"), "");
    EXPECT_EQ(prompt.GetMessageTexts(), (std::vector<std::string>{"EPJ 파일 값없음 Error", "file open error!"}));
}

TEST_F(FileManager, ProjectFileIsWrittenInKeyOrderWithCrLfAndKeptWithoutLines)
{
    const std::string path = Dir() + "P.EPJ";
    CFileManager::ProjectLines lines{{"zzz", "P.xls"}, {"b.CPG", "b.CPG"}, {"a.CPG", "a.CPG"}};
    EXPECT_TRUE(fm.WriteProjectFile(Dir(), path, lines));
    EXPECT_EQ(ReadAll(path), "a.CPG\r\nb.CPG\r\nP.xls\r\n");
    EXPECT_FALSE(fm.WriteProjectFile(Dir(), path, {}));
    EXPECT_FALSE(fm.WriteProjectFile("", path, lines));
    EXPECT_EQ(ReadAll(path), "a.CPG\r\nb.CPG\r\nP.xls\r\n");
    // A project file that cannot be written is told.
    EXPECT_FALSE(fm.WriteProjectFile(Dir(), Dir() + "no/such/folder/P.EPJ", lines));
    EXPECT_EQ(prompt.GetCount(), 1u);
}

TEST_F(FileManager, ArchiveKindsGoToTheirHookAndRoundTrip)
{
    CTextDoc doc;
    doc.m_strText = "회로";
    const std::string path = Dir() + "a.CPG";
    EXPECT_TRUE(fm.SaveArchive(path, 1, "a.CPG", &doc));
    CTextDoc loaded;
    EXPECT_TRUE(fm.LoadArchive(path, 3, "/x/a.CPG", &loaded));
    EXPECT_EQ(loaded.m_strText, "회로");
    EXPECT_TRUE(fm.SaveArchive(Dir() + "P.xls", 4, "", nullptr));
    EXPECT_TRUE(fm.LoadArchive(Dir() + "P.xls", 4, "", nullptr));
    EXPECT_EQ(hooks.m_calls,
              (std::vector<std::string>{"1 store a.CPG", "3 load /x/a.CPG", "parts 2 P.xls", "parts 1 P.xls"}));
    EXPECT_EQ(prompt.GetCount(), 0u);
    // A missing file loads nothing and says nothing.
    EXPECT_FALSE(fm.LoadArchive(Dir() + "missing.CPG", 1, "m", &loaded));
    EXPECT_EQ(prompt.GetCount(), 0u);
}

TEST_F(FileManager, FailedOrRefusedSavesKeepTheOldFile)
{
    const std::string path = Dir() + "a.CPG";
    WriteAll(path, "old contents");
    CTextDoc doc;
    doc.m_strText = "new";
    doc.m_bFail = true;
    EXPECT_FALSE(fm.SaveArchive(path, 1, "a.CPG", &doc));
    EXPECT_FALSE(fm.SaveArchiveExisting(path, 3, "a.CPG", &doc));
    EXPECT_EQ(ReadAll(path), "old contents");
    // Kinds the hooks do not serve leave the file as it was, where the old utility emptied it.
    doc.m_bFail = false;
    EXPECT_FALSE(fm.SaveArchive(path, 7, "a.CPG", &doc));
    EXPECT_FALSE(fm.SaveArchive(path, 2, "a.CPG", &doc));
    EXPECT_FALSE(fm.SaveArchiveExisting(path, 0, "a.CPG", &doc));
    EXPECT_EQ(ReadAll(path), "old contents");
    EXPECT_EQ(prompt.GetMessageTexts().size(), 5u);
    EXPECT_EQ(prompt.GetMessageTexts()[2], "ArchiveFile Create Error");
    EXPECT_EQ(prompt.GetMessageTexts()[4], "ArchiveFileRead Error");
}

TEST_F(FileManager, SaveIntoAnExistingFileReplacesItWhole)
{
    // Saves go through a temporary file and a rename, so a shorter document leaves no old tail
    // behind it: the file's length is the new document's, not the old file's.
    const std::string path = Dir() + "a.CPG";
    WriteAll(path, std::string(100, 'x'));
    CTextDoc doc;
    doc.m_strText = "ab";
    EXPECT_TRUE(fm.SaveArchiveExisting(path, 1, "a.CPG", &doc));
    EXPECT_EQ(fs::file_size(path), 3u); // one count byte and two characters
    CTextDoc loaded;
    EXPECT_TRUE(fm.LoadArchive(path, 1, "a.CPG", &loaded));
    EXPECT_EQ(loaded.m_strText, "ab");
    // Into a file that does not exist: nothing, without a message.
    EXPECT_FALSE(fm.SaveArchiveExisting(Dir() + "none.CPG", 1, "n", &doc));
    EXPECT_FALSE(fs::exists(folder / "none.CPG"));
    EXPECT_EQ(prompt.GetCount(), 0u);
}

TEST_F(FileManager, DamagedFileIsToldAndLoadsNothing)
{
    const std::string path = Dir() + "bad.CPG";
    WriteAll(path, "\x09"
                   "ab"); // a count of 9 with two bytes behind it
    CTextDoc doc;
    doc.m_strText = "kept";
    EXPECT_FALSE(fm.LoadArchive(path, 1, "bad.CPG", &doc));
    EXPECT_EQ(prompt.GetCount(), 1u);
}

// The fault: the reader's own English reason ("unexpected end of archive") stood in the Korean
// message.
TEST_F(FileManager, ADamagedFileIsToldWithoutTheReadersEnglishReason)
{
    const std::string path = Dir() + "bad.CPG";
    WriteAll(path, "\x09"
                   "ab");
    CTextDoc doc;
    EXPECT_FALSE(fm.LoadArchive(path, 1, "bad.CPG", &doc));
    ASSERT_EQ(prompt.GetCount(), 1u);
    std::string message = prompt.GetMessageTexts()[0];
    message.erase(0, message.rfind('\'') + 1); // the quoted path
    EXPECT_FALSE(std::any_of(message.begin(), message.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    })) << prompt.GetMessageTexts()[0];
}

// The same for a drawing that fails while it is being stored, and for a file that cannot be
// written: the message holds no English reason.
TEST_F(FileManager, AFailedSaveIsToldWithoutAnEnglishReason)
{
    CTextDoc doc;
    doc.m_bFail = true;
    EXPECT_FALSE(fm.SaveArchive(Dir() + "a.CPG", 1, "a.CPG", &doc));
    doc.m_bFail = false;
    EXPECT_FALSE(fm.SaveArchive(Dir() + "missing/b.CPG", 3, "b.CPG", &doc));
    ASSERT_EQ(prompt.GetCount(), 2u);
    for (std::string message : prompt.GetMessageTexts()) {
        const std::string shown = message;
        message.erase(0, message.rfind('\'') + 1); // the quoted path
        EXPECT_FALSE(std::any_of(message.begin(), message.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        })) << shown;
    }
}

// The fault: only the archive's own failures were caught, so a file asking for more memory than
// there is ended the program instead of being refused.
TEST_F(FileManager, AFileAskingForMoreMemoryThanThereIsIsRefusedWithAMessage)
{
    CTextDoc saved;
    saved.m_strText = "ab";
    ASSERT_TRUE(fm.SaveArchive(Dir() + "big.CPG", 1, "big.CPG", &saved));
    CTextDoc doc;
    doc.m_bAbsurdSize = true;
    EXPECT_FALSE(fm.LoadArchive(Dir() + "big.CPG", 1, "big.CPG", &doc));
    ASSERT_EQ(prompt.GetCount(), 1u);
    EXPECT_NE(prompt.GetMessageTexts()[0].find("메모리"), std::string::npos) << prompt.GetMessageTexts()[0];
}

TEST_F(FileManager, AddingASchematicAsksBeforeReplacingAFileOfTheSameName)
{
    fs::create_directories(folder / "elsewhere");
    fs::create_directories(folder / "project");
    WriteAll(folder / "elsewhere" / "m.CPG", "new");
    WriteAll(folder / "project" / "m.CPG", "old");
    const std::string projectFile = Dir() + "project/P.EPJ";

    prompt.QueuePath(std::nullopt);
    EXPECT_EQ(fm.AddCircuitFile(projectFile, 1), "0"); // cancelled

    prompt.QueuePath(Dir() + "elsewhere/m.CPG");
    prompt.QueueAnswer(PromptAnswer::no);
    EXPECT_EQ(fm.AddCircuitFile(projectFile, 1), "0");
    EXPECT_EQ(ReadAll(folder / "project" / "m.CPG"), "old");

    prompt.QueuePath(Dir() + "elsewhere/m.CPG");
    prompt.QueueAnswer(PromptAnswer::yes);
    EXPECT_EQ(fm.AddCircuitFile(projectFile, 1), Dir() + "project/m.CPG");
    EXPECT_EQ(ReadAll(folder / "project" / "m.CPG"), "new");
    ASSERT_FALSE(prompt.GetRecords().empty());
    // The dialog offers schematics in either letter case.
    EXPECT_EQ(prompt.GetRecords()[0].filters.at(0).description, "회로도 파일(*.CPG)");
    EXPECT_TRUE(MatchesFilter("x.cpg", prompt.GetRecords()[0].filters.at(0)));

    EXPECT_EQ(fm.AddCircuitFile(Dir() + "P.xls", 2), Dir() + "P.xls");
    EXPECT_EQ(fm.AddCircuitFile(Dir() + "other", 9), Dir() + "other");
}
