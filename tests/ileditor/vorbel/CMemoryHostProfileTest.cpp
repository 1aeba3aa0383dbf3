// The stand-in's profile files: texts kept as INI files in the profile folder.
#include "ileditor/vorbel/CMemoryHost.h"
#include "platform/io/SafeSave.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

std::string VorbelTestFileText(const std::string& path)
{
    const auto bytes = ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

TEST(MemoryHostProfile, TextsAreKeptAsIniSectionsAndReadBack)
{
    QTemporaryDir dir;
    CMemoryHost host;
    host.SetProfileFolder(dir.path().toStdString());
    std::string text;
    EXPECT_EQ(host.GetPrivateProfileText("Vorbel.INI", "DLGSTATUS", "FIND", text), 0); // no file yet
    ASSERT_EQ(host.WritePrivateProfileText("Vorbel.INI", "DLGSTATUS", "FIND", "0A0B"), 1);
    ASSERT_EQ(host.WritePrivateProfileText("Vorbel.INI", "OTHER", "X", "1"), 1);
    ASSERT_EQ(host.WritePrivateProfileText("Vorbel.INI", "DLGSTATUS", "REPLACE", "FF"), 1);
    // The second write of FIND replaces its value in place, still ahead of REPLACE, which had
    // joined its own section although OTHER already followed it.
    ASSERT_EQ(host.WritePrivateProfileText("Vorbel.INI", "DLGSTATUS", "FIND", "0C"), 1);
    EXPECT_EQ(VorbelTestFileText(dir.filePath("Vorbel.INI").toStdString()),
              "[DLGSTATUS]\nFIND=0C\nREPLACE=FF\n[OTHER]\nX=1\n");
    CMemoryHost again;
    again.SetProfileFolder(dir.path().toStdString());
    ASSERT_EQ(again.GetPrivateProfileText("Vorbel.INI", "DLGSTATUS", "REPLACE", text), 1);
    EXPECT_EQ(text, "FF");
    EXPECT_EQ(again.GetPrivateProfileText("Vorbel.INI", "DLGSTATUS", "X", text), 0);
    EXPECT_EQ(again.GetPrivateProfileText("Vorbel.INI", "OTHER", "FIND", text), 0);
}

TEST(MemoryHostProfile, NamesThatAreNoPlainFileNameAreRefused)
{
    QTemporaryDir dir;
    CMemoryHost host;
    host.SetProfileFolder(dir.path().toStdString());
    for (const char* name : {"", "..", "../x.ini", "a/b.ini"}) {
        EXPECT_EQ(host.WritePrivateProfileText(name, "S", "K", "V"), 0) << name;
    }
    EXPECT_EQ(host.WritePrivateProfileText("Vorbel.INI", "S", "K", "two\nlines"), 0);
}

} // namespace
