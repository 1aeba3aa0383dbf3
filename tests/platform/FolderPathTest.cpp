#include "platform/io/FolderPath.h"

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

TEST(FolderPath, InsideMeansTheFolderItselfOrBelowIt)
{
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
