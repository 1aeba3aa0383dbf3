// The project-wide services over stored IL files written by the test, and the one-occurrence text
// replacement.
#include "ileditor/find/ILProjectSearch.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"
#include "tests/ileditor/host/FakeILHost.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace {

// A successful call changes the target in place and returns 1. In the other cases, no match, an
// empty search text or a result over 18 characters, it returns 0 and the target must be unchanged.
TEST(IlStrReplace, ReplacesTheFirstOccurrenceWhenTheResultFits)
{
    struct Case {
        const char* target;
        const char* find;
        const char* replace;
        int result;
        const char* after;
    };
    const Case cases[] = {
        {"ABCD", "BC", "X", 1, "AXD"},
        {"ABCD", "XY", "Z", 0, "ABCD"},
        {"ABAB", "AB", "C", 1, "CAB"},
        {"ABCDEFGHIJKLMNOPQ", "A", "AA", 1, "AABCDEFGHIJKLMNOPQ"}, // 18 characters
        {"ABCDEFGHIJKLMNOPQ", "A", "AAA", 0, "ABCDEFGHIJKLMNOPQ"}, // 19 would not fit
        {"ABCD", "", "X", 0, "ABCD"},
    };
    for (const Case& c : cases) {
        // The buffer is much larger than the 18 characters allowed, so a refusal comes from the
        // function's own limit and not from lack of room here.
        char target[41] = {};
        std::strcpy(target, c.target);
        EXPECT_EQ(strreplace(target, c.find, c.replace), c.result) << c.target << " " << c.find;
        EXPECT_STREQ(target, c.after);
    }
}

TEST(IlStrReplace, JoinLongerThanItsBufferIsRefusedBeforeItIsBuilt)
{
    // Forty characters kept, one replaced by forty: the joined text would be 79 characters.
    char target[64] = {};
    std::memset(target, 'A', 40);
    // Byte 40 stays zero and ends the text. The bytes behind it get a marker value, so a write
    // past the terminator shows up in the loop below even when the text itself looks unchanged.
    std::memset(target + 41, 0x5A, sizeof target - 41);
    const std::string replace(40, 'B');
    EXPECT_EQ(strreplace(target, "A", replace.c_str()), 0);
    EXPECT_EQ(std::string(target), std::string(40, 'A'));
    for (std::size_t i = 41; i < sizeof target; ++i) {
        EXPECT_EQ(static_cast<unsigned char>(target[i]), 0x5A);
    }
}

// Tests write records to a file in a temporary folder, pass an open descriptor to the searched
// function and read the reports back from the host. The reports are raw byte blocks, decoded here
// by fixed offsets.
class IlProjectSearch : public ::testing::Test {
protected:
    // A stored IL file: count, rows, then the records; extra bytes cut from its end.
    std::string WriteIlFile(const std::vector<ILLine>& records, std::size_t cut = 0, int count = -1)
    {
        std::vector<std::uint8_t> bytes(4 + records.size() * sizeof(ILLine));
        // A count of 0 or more replaces the true one, which lets a test write a header that
        // promises more records than follow.
        ILPutU16(bytes.data(), static_cast<std::uint16_t>(count < 0 ? records.size() : count));
        ILPutU16(bytes.data() + 2, 1);
        for (std::size_t i = 0; i < records.size(); ++i) {
            ILStoreRecord(bytes.data() + 4 + i * sizeof(ILLine), records[i]);
        }
        // The cut is limited to the size so the subtraction cannot wrap round. With no records the
        // file is just the 4 header bytes, and a cut of 2 leaves half a header.
        bytes.resize(bytes.size() - std::min(cut, bytes.size()));
        const std::string path = dir.filePath("action.src").toStdString();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed out. The name is fixed, so a second call overwrites the first
        // file.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    template <typename Fn> int WithFile(const std::string& path, Fn&& fn)
    {
        const int fd = ::open(path.c_str(), O_RDONLY);
        // ASSERT_GE cannot be used here, as it returns without a value and this function returns
        // an int.
        EXPECT_GE(fd, 0);
        // The result is kept so that the descriptor can be closed before returning.
        const int result = fn(fd);
        ::close(fd);
        return result;
    }
    struct Found {
        std::int32_t index;
        std::int32_t minusOne;
        std::string text;
        bool operator==(const Found& o) const { return index == o.index && minusOne == o.minusOne && text == o.text; }
    };
    // A report is 112 bytes: the record index is at offset 4, a value expected to be -1 at 8 and
    // the zero-terminated matched text from 12.
    std::vector<Found> MultiFindResults() const
    {
        std::vector<Found> out;
        for (const auto& r : host.MultiFindResults()) {
            EXPECT_EQ(r.size(), 112u);
            out.push_back(
                {ILGetI32(r.data() + 4), ILGetI32(r.data() + 8), reinterpret_cast<const char*>(r.data() + 12)});
        }
        return out;
    }

    QTemporaryDir dir;
    FakeILHost host;
    const std::vector<ILLine> program = {
        ILMakeLine(1, "LD", "START", "START BUTTON"),
        ILMakeLine(1, "ST", "MOTOR"),
        ILMakeLine(1, "LD", "%IX0.0.1"),
        ILMakeLine(1, "ADD", "10"),
        ILMakeLine(1, "STAR", "", "LAMP"),
    };
};

TEST_F(IlProjectSearch, MultiFindGivesEachMatchingFieldWholeOrContained)
{
    const std::string path = WriteIlFile(program);
    host.SetProjectFind("STAR", false);
    EXPECT_EQ(WithFile(path, [&](int fd) { return MultiFindIL(host, fd); }), 1);
    // Record 0 matches in two fields and so gives two reports, each with the full field text. "ST"
    // in record 1 is shorter than the search text and does not match.
    EXPECT_EQ(MultiFindResults(), (std::vector<Found>{{0, -1, "START"}, {0, -1, "START BUTTON"}, {4, -1, "STAR"}}));
    // Clearing first means the second list can only come from the whole-field search.
    host.ClearProjectResults();
    host.SetProjectFind("STAR", true);
    EXPECT_EQ(WithFile(path, [&](int fd) { return MultiFindIL(host, fd); }), 1);
    EXPECT_EQ(MultiFindResults(), (std::vector<Found>{{4, -1, "STAR"}}));
}

TEST_F(IlProjectSearch, ShortFilesReportNothingOrOnlyTheirWholeRecords)
{
    host.SetProjectFind("L", false);
    // Two of the four header bytes are missing, so both services return 0 and report nothing.
    EXPECT_EQ(WithFile(WriteIlFile({}, 2), [&](int fd) { return MultiFindIL(host, fd); }), 0);
    EXPECT_EQ(WithFile(WriteIlFile({}, 2), [&](int fd) { return CrossReferenceIL(host, fd); }), 0);
    EXPECT_TRUE(host.MultiFindResults().empty());
    // A count of 5 over two whole records and part of a third.
    const std::string cut = WriteIlFile({program[0], program[4], program[1]}, 10, 5);
    EXPECT_EQ(WithFile(cut, [&](int fd) { return MultiFindIL(host, fd); }), 1);
    // The index is the position in this file: the LAMP record is the program's fifth but stands
    // second here, so it is reported as 1.
    EXPECT_EQ(MultiFindResults(), (std::vector<Found>{{0, -1, "LD"}, {1, -1, "LAMP"}}));
}

TEST_F(IlProjectSearch, CrossReferenceReportsNamedOperandsAndDirectAddressesApart)
{
    const std::string path = WriteIlFile(program);
    EXPECT_EQ(WithFile(path, [&](int fd) { return CrossReferenceIL(host, fd); }), 1);
    struct Ref {
        std::string direct;
        std::string name;
        std::int32_t minusOne;
        std::int32_t index;
        bool operator==(const Ref& o) const
        {
            return direct == o.direct && name == o.name && minusOne == o.minusOne && index == o.index;
        }
    };
    std::vector<Ref> refs;
    for (const auto& r : host.CrossReferenceResults()) {
        ASSERT_EQ(r.size(), 65u);
        // The 65 bytes hold the direct address at 0, the name at 17, a value expected to be -1 at
        // 57 and the record index at 61. Either the address or the name is filled and the other is
        // empty.
        refs.push_back({reinterpret_cast<const char*>(r.data()), reinterpret_cast<const char*>(r.data() + 17),
                        ILGetI32(r.data() + 57), ILGetI32(r.data() + 61)});
    }
    // Records 3 and 4 are absent because the number 10 and an empty operand refer to no variable.
    EXPECT_EQ(refs, (std::vector<Ref>{{"", "START", -1, 0}, {"", "MOTOR", -1, 1}, {"%IX0.0.1", "", -1, 2}}));
}

TEST_F(IlProjectSearch, ReplaceVarRenamesWholeOperandsAndArrayIndicesOnly)
{
    ASSERT_TRUE(host.LoadFixtureEnvironment());
    const ILWindowId window = host.AddWindow();
    const std::vector<ILLine> lines = {
        ILMakeLine(1, "LD", "I"),  ILMakeLine(1, "ST", "TABLE[I]"),  ILMakeLine(1, "LD", "I[3]"),
        ILMakeLine(1, "LD", "IX"), ILMakeLine(1, "LD", "TABLE[IX]"), ILMakeLine(1, "LD", "I"),
    };
    // The array must exist with the right record size before the lines can be written into it.
    ASSERT_EQ(host.MemCreate(ILHost::kILLineArray, window, static_cast<std::uint32_t>(lines.size()), sizeof(ILLine)),
              1);
    ASSERT_TRUE(ILLineStore::WriteILLines(host, window, 0, lines.data(), static_cast<std::uint32_t>(lines.size())));
    // The range ends before the last record; a count beyond the records is bounded by them.
    ReplaceVarIL(host, window, "I", "N", 0, 5);
    // The new name has exactly 18 characters, so record 3 takes it, while the indexed form in
    // record 4 would need 6 + 18 + 1 = 25.
    ReplaceVarIL(host, window, "IX", "ABCDEFGHIJKLMNOPQR", 3, 100); // "TABLE[ABC...R]" would not fit
    std::vector<ILLine> out;
    ASSERT_TRUE(ILLineStore::ReadILLines(host, window, 0, static_cast<std::uint32_t>(lines.size()), out));
    std::vector<std::string> operands;
    for (const ILLine& l : out) {
        operands.push_back(ILGetText(l.operand));
    }
    EXPECT_EQ(operands, (std::vector<std::string>{"N", "TABLE[N]", "I[3]", "ABCDEFGHIJKLMNOPQR", "TABLE[IX]", "I"}));
}

} // namespace
