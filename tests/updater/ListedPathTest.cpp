/*
 * Checks how a path from an update list becomes a place on disk and a web address. Split turns the
 * listed text into components or refuses it, PrepareTarget joins the components to the install
 * folder while looking at what really exists there, and AddressBelow joins them to a base address.
 * Split judges text alone, so the cases with symbolic links need a real folder tree and belong to
 * PrepareTarget.
 */
#include "updater/ListedPath.h"

#include "UpdateTestServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// Both slash kinds separate components and one leading separator is dropped. Dots matter only when
// they are the whole component, so "a..b" and ".c" pass as names.
TEST(ListedPath, SplitsPlainPathsBelowTheInstallFolder)
{
    struct Case {
        const char* listed;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"\\Library\\KS.LIB", {"Library", "KS.LIB"}},
        {"/data/a b.kgb", {"data", "a b.kgb"}},
        {"\\예제\\연습 1.CPG", {"예제", "연습 1.CPG"}},
        {"Zarvo.chm", {"Zarvo.chm"}},
        {"\\a/b\\c", {"a", "b", "c"}},
        {"\\a..b\\.c", {"a..b", ".c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListedPath::Split(c.listed), c.parts) << c.listed;
    EXPECT_EQ(ListedPath::Normalise("\\Library\\KS.LIB"), "Library/KS.LIB");
}

// A bad path is refused whole, never repaired: "\a\\x" does not become a/x, and "\a\.\x" does not
// lose its dot.
TEST(ListedPath, RefusesPathsThatLeaveTheInstallFolder)
{
    const char* refused[] = {
        "",
        "\\",
        "/",
        "\\..",
        "\\..\\x",
        "\\a\\..\\..\\x",
        "\\a\\.\\x",
        "\\.\\x",
        "\\a\\\\x",
        "\\a\\x\\",
        "\\\\server\\share\\x",
        "//server/x",
        "C:\\x",
        "\\C:\\x",
        "c:x",
        "\\a\\x\x01",
        "\\a\\x\x7F",
        "\\a\\x\ty",
    };
    for (const char* p : refused)
        EXPECT_EQ(ListedPath::Split(p), std::nullopt) << p;
    // The explicit length 4 keeps the zero byte and the "b" after it; a plain literal would end at
    // "\a" and be accepted.
    EXPECT_EQ(ListedPath::Split(std::string("\\a\0b", 4)), std::nullopt);
}

TEST(ListedPath, AddressesEncodeEveryComponent)
{
    // Encoding works on UTF-8 bytes, so 예 becomes three escapes. An unescaped # or ? would end the
    // path part of the address, and % must become %25 or it would read as an escape itself.
    EXPECT_EQ(ListedPath::AddressBelow("https://h/Update/Zarvo/", {"a b", "예.CPG", "x#?%"}),
              "https://h/Update/Zarvo/a%20b/%EC%98%88.CPG/x%23%3F%25");
}

TEST(ListedPath, PreparesTargetsOnlyInsideTheInstallFolder)
{
    std::string work = MakeTempFolder();
    std::string install = work + "/install";
    fs::create_directories(install + "/Library");
    WriteTextFile(work + "/outside/victim.txt", "outside");
    fs::create_directory_symlink(work + "/outside", install + "/linkdir");
    fs::create_symlink(work + "/outside/victim.txt", install + "/Library/link.txt");
    fs::create_symlink(install + "/Library", install + "/inner");
    WriteTextFile(install + "/Library/KS.LIB", "");
    fs::create_directory(install + "/Library/sub.LIB");

    struct Case {
        std::vector<std::string> parts;
        const char* expected; // below the install folder, or null when refused
    };
    // Existing names match without regard to case and come back in their spelling on disk:
    // library/ks.lib gives /Library/KS.LIB.
    const Case cases[] = {
        {{"library", "ks.lib"}, "/Library/KS.LIB"}, {{"Library", "New.LIB"}, "/Library/New.LIB"},
        {{"sound", "bell.wav"}, "/sound/bell.wav"}, // one missing folder is made
        {{"inner", "KS.LIB"}, "/Library/KS.LIB"},   // a link that stays inside
        {{"deep", "er", "x.txt"}, nullptr},         // two missing folders are not
        {{"linkdir", "victim.txt"}, nullptr},       // a folder link out
        {{"linkdir", "new", "x.txt"}, nullptr},     // a folder made through a link out
        {{"Library", "link.txt"}, nullptr},         // a file link out
        {{"Library", "sub.LIB"}, nullptr},          // a folder where the file goes
        {{"Library", "KS.LIB", "x"}, nullptr},      // a file where a folder goes
    };
    for (const Case& c : cases) {
        std::string error;
        auto target = ListedPath::PrepareTarget(install, c.parts, &error);
        std::string what = c.parts.front() + "/" + c.parts.back();
        if (c.expected) {
            // The returned path has its links resolved, so the expected one starts from the
            // canonical install folder; the temporary folder may itself lie behind a link.
            EXPECT_EQ(target, fs::canonical(install).string() + c.expected) << what << ": " << error;
        } else {
            EXPECT_EQ(target, std::nullopt) << what;
            EXPECT_FALSE(error.empty()) << what;
        }
    }
    // A refusal must also leave nothing behind, neither the first of two missing folders nor one
    // made through the outward link.
    EXPECT_FALSE(fs::exists(install + "/deep"));
    EXPECT_FALSE(fs::exists(work + "/outside/new"));
    EXPECT_EQ(ReadTextFile(work + "/outside/victim.txt"), "outside");
    fs::remove_all(work);
}
