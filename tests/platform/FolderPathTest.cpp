/*
 * Checks the path helpers against tables of inputs and expected results. The first three tests use
 * made-up paths that need not exist. The last one builds a real folder with a symbolic link in it,
 * because whether two spellings mean one file can depend on the file system.
 */
#include "platform/io/FolderPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FolderPath, FolderOfAPathIsWhatComesBeforeItsLastSlash)
{
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/home/u/plan.CPG", "/home/u"},
        {"/plan.CPG", "/"}, // right below the root: the root, not an empty name
        {"plan.CPG", "."},
        {"sub/plan.CPG", "sub"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
}

TEST(FolderPath, AFileDialogStartsInTheFolderOfTheFileWithItsClosingSlash)
{
    // Unlike FolderOfPath, a path without a slash gives an empty string here and not ".", and any
    // folder found keeps its closing slash.
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/home/a/plan.RPG", "/home/a/"},
        {"/plan.RPG", "/"},
        {"sub/plan.CPG", "sub/"},
        {"plan.CPG", ""},  // no folder: the dialog chooses
        {"[ECT] - 1", ""}, // a new drawing's title names no file
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderForDialogOf(c.path), c.folder) << c.path;
}

TEST(FolderPath, InsideMeansTheFolderItselfOrBelowIt)
{
    // Comparing the beginnings of the strings is not enough, since "/opt/zarvo-old" begins with
    // "/opt/zarvo"; the match has to end at a slash. The root needs care because it already ends
    // in one: adding another would look for "//" and miss "/etc/passwd".
    const struct {
        const char* folder;
        const char* path;
        bool inside;
    } cases[] = {
        {"/opt/zarvo", "/opt/zarvo", true},
        {"/opt/zarvo", "/opt/zarvo/Library/KS.LIB", true},
        {"/opt/zarvo", "/opt/zarvo-old/KS.LIB", false}, // a longer name is a neighbour, not a child
        {"/opt/zarvo", "/opt", false},
        {"/opt/zarvo", "/etc/passwd", false},
        {"/", "/", true},
        {"/", "/etc/passwd", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPathInside(c.folder, c.path), c.inside) << c.folder << " " << c.path;
}

TEST(FolderPath, TwoSpellingsOfOneFileAreTheSamePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString();
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // Makes "alias" a link to "sub", so a path through either name leads to the same folder.
    ASSERT_TRUE(QFile::link(dir.path() + "/sub", dir.path() + "/alias"));
    // None of the x.CPG files exists, so the comparison must work for a file not yet saved, and
    // even for one in a missing folder. Letter case counts, and an empty path is the same as
    // nothing, not even another empty path.
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {root + "/sub/x.CPG", root + "/sub/../sub/./x.CPG", true},
        {root + "/sub/x.CPG", root + "//sub/x.CPG", true},
        {root + "/alias/x.CPG", root + "/sub/x.CPG", true},
        {root + "/sub/x.CPG", root + "/sub/y.CPG", false},
        {root + "/sub/x.CPG", root + "/sub/x.cpg", false},
        {root + "/missing/x.CPG", root + "/missing/../missing/x.CPG", true},
        {"", "", false},
        {root + "/sub/x.CPG", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSamePath(c.a, c.b), c.same) << c.a << " ~ " << c.b;
}
