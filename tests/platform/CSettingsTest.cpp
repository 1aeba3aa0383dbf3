/*
 * Checks settings stored in a text file, where a registry-style key path names a section and each
 * value is one line below it. Most tests write through one object and read back through the same
 * or another one, so they cover both the file format and the agreement between programs sharing
 * the file. Others place hand-made text in the file first to see what the reader accepts. Names
 * are compared without regard to case, and a refused or failed write is reported by the return
 * value.
 */
#include "platform/settings/CSettings.h"

#include "platform/io/SafeSave.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

class CSettingsTest : public ::testing::Test {
protected:
    // The subfolder does not exist when a test begins, so the first write has to create it.
    std::string Path() const { return m_dir.path().toStdString() + "/Zarvo Software/Zarvo.ini"; }
    std::string FileText() const
    {
        // Binary mode keeps line ends as they are, so the comparison covers the exact bytes.
        std::ifstream f(Path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // The text replaces the whole file, including the value written to make the folder, so a test
    // sees nothing but its own text.
    void WriteFile(const std::string& text)
    {
        CSettings(Path()).SetString("x", "x", "x"); // makes the folder
        ASSERT_TRUE(SafeSaveFile(Path(), text));
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CSettingsTest, MissingFileHasNoValues)
{
    CSettings s(Path());
    // The plain getters return nullopt for a missing value, while the profile getters return the
    // default they are given.
    EXPECT_EQ(s.GetString(CSettings::kPathKey, "path"), std::nullopt);
    EXPECT_EQ(s.GetInt(CSettings::kPathKey, "WNDHANDLE"), std::nullopt);
    EXPECT_EQ(s.GetProfileString("Settings", "m_strFontSize", "9"), "9");
    EXPECT_EQ(s.GetProfileInt("Settings", "m_nCount", 4), 4);
}

TEST_F(CSettingsTest, WritesOneSectionPerKeyPath)
{
    CSettings s(Path());
    ASSERT_TRUE(s.SetString(CSettings::kPathKey, "path", "/opt/zarvo"));
    ASSERT_TRUE(s.SetInt(CSettings::kPathKey, "WNDHANDLE", 1234));
    ASSERT_TRUE(s.SetString(CSettings::kPositionKey, "version", "2.1"));
    // Values keep the order in which they were written, and a blank line closes each section.
    EXPECT_EQ(FileText(), "[Software\\Zarvo Software\\Zarvo\\path]\npath=/opt/zarvo\nWNDHANDLE=1234\n\n"
                          "[Software\\Zarvo Software\\Zarvo\\position]\nversion=2.1\n\n");
    EXPECT_EQ(s.GetString(CSettings::kPathKey, "path"), "/opt/zarvo");
    EXPECT_EQ(s.GetInt(CSettings::kPathKey, "WNDHANDLE"), 1234);
}

TEST_F(CSettingsTest, KeysAndValueNamesIgnoreCase)
{
    CSettings s(Path());
    // The main frame writes its handle under "Zarvo software", the second instance reads "Zarvo Software".
    ASSERT_TRUE(s.SetInt("Software\\Zarvo software\\Zarvo\\path", "WNDHANDLE", 77));
    EXPECT_EQ(s.GetInt("Software\\Zarvo Software\\Zarvo\\path", "wndhandle"), 77);
    // A separator at the end of the key is ignored as well, so this names the same section.
    EXPECT_EQ(s.GetInt("SOFTWARE\\ZARVO SOFTWARE\\ZARVO\\PATH\\", "WndHandle"), 77);

    // Writing under other spellings must change the value already there. A second entry with the
    // new spelling would leave two values for one name.
    ASSERT_TRUE(s.SetInt("software\\zarvo software\\zarvo\\PATH", "wndHANDLE", 78));
    EXPECT_EQ(s.GetValueNames(CSettings::kPathKey), std::vector<std::string>{"WNDHANDLE"})
        << "one value, first spelling kept";
    EXPECT_EQ(s.GetInt(CSettings::kPathKey, "WNDHANDLE"), 78);
}

TEST_F(CSettingsTest, ProfileSectionsLieUnderTheApplicationKey)
{
    CSettings s(Path());
    ASSERT_TRUE(s.WriteProfileString("Settings", "m_strFontName", "나눔고딕"));
    ASSERT_TRUE(s.WriteProfileString("Recent Project List", "File1", "/home/u/P/P.EPJ"));
    ASSERT_TRUE(s.WriteProfileInt("Settings", "m_strFontSize", 9));
    // The full key shows where the short section name ends up: "Settings" is placed below
    // Software\Zarvo Software\Zarvo.
    EXPECT_EQ(s.GetString("Software\\Zarvo Software\\Zarvo\\Settings", "m_strFontName"), "나눔고딕");
    EXPECT_EQ(s.GetProfileString("recent project list", "file1"), "/home/u/P/P.EPJ");
    EXPECT_EQ(s.GetProfileInt("Settings", "m_strFontSize", 0), 9);
}

// Text is read as a decimal number that must fit 32 bits, signed or unsigned. 4294967295 is 2^32 -
// 1 and has the same bits as -1, while 4294967296 needs a 33rd bit and gives no value. Trailing
// letters, an empty text and a hex prefix are refused too, not read in part.
TEST_F(CSettingsTest, IntValuesKeepTheir32Bits)
{
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"4294967295", -1}, // a DWORD beyond the signed range
        {"4294967296", std::nullopt},
        {"12x", std::nullopt},
        {"", std::nullopt},
        {"0x10", std::nullopt},
    };
    CSettings s(Path());
    for (const auto& c : cases) {
        ASSERT_TRUE(s.SetString("k", "n", c.text));
        EXPECT_EQ(s.GetInt("k", "n"), c.value) << c.text;
    }
}

TEST_F(CSettingsTest, AwkwardTextsRoundTrip)
{
    // Each text holds something a line-based file could lose: outer blanks, quotes, line ends,
    // control characters, or signs that mean something in the format. The last one needs its
    // length given (3 + 1 + 4 = 8), as the constructor would otherwise stop at the zero byte.
    const std::string texts[] = {
        "C:\\Program Files\\Zarvo\\",
        "  leading and trailing  ",
        "\"quoted\"",
        "two\nlines\r\n",
        "tab\there",
        "= sign; and # hash [x]",
        "",
        "똠방각하",
        "\x01\x1F",
        std::string("nul\0byte", 8),
    };
    {
        CSettings s(Path());
        int i = 0;
        for (const auto& t : texts)
            ASSERT_TRUE(s.SetString("k", "v" + std::to_string(i++), t));
    }
    // A new object has to take the values from the file, so the texts must survive both writing
    // and parsing.
    CSettings again(Path());
    int i = 0;
    for (const auto& t : texts)
        EXPECT_EQ(again.GetString("k", "v" + std::to_string(i++)), t);
}

TEST_F(CSettingsTest, BinaryValuesRoundTrip)
{
    CSettings s(Path());
    std::vector<std::uint8_t> bytes{0x00, 0x2C, 0xFF, 0x10};
    ASSERT_TRUE(s.SetBinary("Software\\Zarvo Software\\Zarvo\\Control Bar State", "Bar0", bytes));
    EXPECT_EQ(s.GetBinary("Software\\Zarvo Software\\Zarvo\\Control Bar State", "bar0"), bytes);
    // Three digits cannot make whole bytes. "zz" below has an even length but no hex digits, so
    // the two cases fail for different reasons.
    ASSERT_TRUE(s.SetString("k", "odd", "abc"));
    EXPECT_EQ(s.GetBinary("k", "odd"), std::nullopt);
    ASSERT_TRUE(s.SetString("k", "nothex", "zz"));
    EXPECT_EQ(s.GetBinary("k", "nothex"), std::nullopt);
}

TEST_F(CSettingsTest, DeleteValueAndKeyWithItsSubkeys)
{
    CSettings s(Path());
    ASSERT_TRUE(s.SetString(CSettings::kPathKey, "path", "/opt"));
    ASSERT_TRUE(s.SetString(CSettings::kPathKey, "WNDHANDLE", "1"));
    ASSERT_TRUE(s.SetString(CSettings::kPositionKey, "version", "1.0"));
    // This key begins with the same characters as the one deleted below. Matching by bare prefix
    // would remove it too; a subkey has to follow a separator.
    ASSERT_TRUE(s.SetString("Software\\Zarvo Software\\Zarvoo", "other", "kept"));

    ASSERT_TRUE(s.DeleteValue("software\\zarvo software\\zarvo\\path", "wndhandle"));
    EXPECT_EQ(s.GetString(CSettings::kPathKey, "WNDHANDLE"), std::nullopt);
    EXPECT_EQ(s.GetString(CSettings::kPathKey, "path"), "/opt");
    // Deleting a value that is not there counts as success, since the wanted state already holds.
    EXPECT_TRUE(s.DeleteValue(CSettings::kPathKey, "never there"));

    ASSERT_TRUE(s.DeleteKey("SOFTWARE\\Zarvo Software\\Zarvo"));
    EXPECT_EQ(s.GetString(CSettings::kPathKey, "path"), std::nullopt);
    EXPECT_EQ(s.GetString(CSettings::kPositionKey, "version"), std::nullopt);
    EXPECT_EQ(s.GetString("Software\\Zarvo Software\\Zarvoo", "other"), "kept") << "a sibling with a longer name stays";
    EXPECT_FALSE(s.DeleteKey("")) << "the whole file is never deleted by an empty key";
}

TEST_F(CSettingsTest, ProgramsSharingTheFileSeeEachOthersChanges)
{
    // Both objects exist before anything is written, so a copy of the file read once at
    // construction would be out of date in every check below.
    CSettings nimbrel(Path());
    CSettings zarvo(Path());
    ASSERT_TRUE(zarvo.SetString(CSettings::kPathKey, "path", "/opt/zarvo"));
    EXPECT_EQ(nimbrel.GetString(CSettings::kPathKey, "path"), "/opt/zarvo");
    ASSERT_TRUE(nimbrel.SetString(CSettings::kPositionKey, "version", "2.0"));
    ASSERT_TRUE(zarvo.SetInt(CSettings::kPathKey, "WNDHANDLE", 5)); // must not drop the version
    EXPECT_EQ(zarvo.GetString(CSettings::kPositionKey, "version"), "2.0");
    EXPECT_EQ(nimbrel.GetInt(CSettings::kPathKey, "WNDHANDLE"), 5);
}

TEST_F(CSettingsTest, ReadsAHandWrittenFile)
{
    // Covers a byte order mark, CRLF line ends, comments, blanks around names and values, and a
    // line without an equals sign. The same section appears twice in different case and both parts
    // count: path comes from the first, WNDHANDLE from the second. "[broken" lacks its closing
    // bracket, so it opens no section of that name.
    WriteFile("\xEF\xBB\xBF; written by hand\r\n"
              "[ Software\\Zarvo Software\\Zarvo\\path ]\r\n"
              "  path = /srv/zarvo  \r\n"
              "no equals sign here\r\n"
              "# comment\r\n"
              "[software\\zarvo software\\zarvo\\PATH]\r\n"
              "WNDHANDLE=9\r\n"
              "[broken\r\n"
              "orphan=1\r\n");
    CSettings s(Path());
    EXPECT_EQ(s.GetString(CSettings::kPathKey, "path"), "/srv/zarvo");
    EXPECT_EQ(s.GetInt(CSettings::kPathKey, "WNDHANDLE"), 9);
    EXPECT_EQ(s.GetString("broken", "orphan"), std::nullopt);
}

// A value under a section whose name ends in a blank before a separator ("Recent \\") was lost
// when any change rewrote the file: the name was kept with its blank, written, and read back
// trimmed, so the next look-up no longer found it.
TEST_F(CSettingsTest, ValuesUnderASectionNameEndingInABlankSurviveARewrite)
{
    WriteFile("[Software\\Zarvo Software\\Zarvo\\Recent \\]\n"
              "path=/opt/zarvo\n"
              "[ \\Lead\\]\n"
              "a=1\n");
    // The first pass reads the hand-written names, and the SetInt at its end rewrites the file, so
    // the second pass reads what the program itself wrote. Both passes must find the same values.
    for (int rewritten = 0; rewritten < 2; ++rewritten) {
        CSettings s(Path());
        for (const char* key :
             {"Software\\Zarvo Software\\Zarvo\\Recent \\", "Software\\Zarvo Software\\Zarvo\\Recent"})
            EXPECT_EQ(s.GetString(key, "path"), "/opt/zarvo") << key << " after " << rewritten << " rewrites";
        EXPECT_EQ(s.GetString("Lead", "a"), "1");
        // Outer blanks and separators are dropped together: " \Lead " and "[ \Lead\]" both come
        // down to "Lead".
        EXPECT_EQ(s.GetString(" \\Lead ", "a"), "1");
        ASSERT_TRUE(s.SetInt("Other", "written", 1));
    }
}

// Each refused name would read back as something else: an equals sign would end the value name
// early, a line break would split the line, and "]" would close the section header. A key of
// nothing but separators comes down to an empty name.
TEST_F(CSettingsTest, RefusesNamesTheFileCannotHold)
{
    CSettings s(Path());
    EXPECT_FALSE(s.SetString("k", "a=b", "x"));
    EXPECT_FALSE(s.SetString("k", "two\nlines", "x"));
    EXPECT_FALSE(s.SetString("k", "", "x"));
    EXPECT_FALSE(s.SetString("a]b", "v", "x"));
    EXPECT_FALSE(s.SetString("\\\\", "v", "x"));
    // Reading with such a name finds nothing.
    EXPECT_FALSE(s.GetString("k", "a=b").has_value());
}

TEST_F(CSettingsTest, UnwritableFileFailsAndChangesNothing)
{
    std::string blocker = m_dir.path().toStdString() + "/plainfile";
    ASSERT_TRUE(SafeSaveFile(blocker, std::string("x")));
    CSettings s(blocker + "/Zarvo.ini"); // a folder that is a file
    EXPECT_FALSE(s.SetString(CSettings::kPathKey, "path", "/opt"));
    EXPECT_FALSE(s.GetLastError().empty());
    // The refused value must not linger in memory, or this object would report a setting that no
    // other program can see.
    EXPECT_EQ(s.GetString(CSettings::kPathKey, "path"), std::nullopt);
}

TEST(CSettingsPath, EnvironmentOverridesTheUserFile)
{
    const char* old = std::getenv("ZARVO_SETTINGS_FILE");
    // The text is copied first because setenv and unsetenv may invalidate the pointer from getenv.
    // After this, old serves only to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("ZARVO_SETTINGS_FILE", "/tmp/zarvo-test/settings.ini", 1);
    EXPECT_EQ(CSettings::DefaultPath(), "/tmp/zarvo-test/settings.ini");
    unsetenv("ZARVO_SETTINGS_FILE");
    std::string def = CSettings::DefaultPath();
    // The front part depends on the user's environment, so the test compares the ending alone.
    EXPECT_TRUE(def.ends_with("/Zarvo Software/Zarvo.ini")) << def;
    // A variable that was unset before needs no restoring, as unsetenv has already left it that
    // way.
    if (old)
        setenv("ZARVO_SETTINGS_FILE", saved.c_str(), 1);
}
