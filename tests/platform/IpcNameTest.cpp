/*
 * Checks how PosixIpcName turns Windows object names into POSIX ones: one leading slash, a fixed
 * prefix, no further slash, and a bounded length.
 */
#include "platform/ipc/IpcName.h"

#include <gtest/gtest.h>

TEST(PosixIpcName, MapsWindowsNamesToOneSlashNames)
{
    // A "Global\" or "local\" prefix is dropped, while other slashes, backslashes and the tab
    // become underscores.
    const struct {
        const char* windows;
        const char* posix;
    } cases[] = {
        {"DRAMMAP", "/zarvo-DRAMMAP"},
        {"IODATAMAP", "/zarvo-IODATAMAP"},
        {"Event_One_ZurezivIrarur", "/zarvo-Event_One_ZurezivIrarur"},
        {"Global\\share", "/zarvo-share"},
        {"local\\shareCopy", "/zarvo-shareCopy"},
        {"a/b\\c", "/zarvo-a_b_c"},
        {"tab\there", "/zarvo-tab_here"},
        {"", "/zarvo-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PosixIpcName(c.windows), c.posix) << c.windows;
    EXPECT_NE(PosixIpcName("share"), PosixIpcName("SHARE")) << "names keep their case";
}

TEST(PosixIpcName, LongNamesAreCutButStayDistinct)
{
    // The names differ only in the last of 400 characters, so plain cutting would make them equal;
    // the part cut off must still affect the result.
    std::string a(400, 'x'), b(400, 'x');
    b.back() = 'y';
    std::string pa = PosixIpcName(a), pb = PosixIpcName(b);
    EXPECT_LE(pa.size(), 240u);
    EXPECT_EQ(pa.find('/', 1), std::string::npos);
    EXPECT_NE(pa, pb);
    EXPECT_EQ(PosixIpcName(a), pa) << "the same name maps the same way every time";
}
