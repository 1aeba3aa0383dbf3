/*
 * Runs the action-variable functions on temporary files that hold one IL section: collecting the
 * operands into a host memory block, renaming an operand in place, and looking one up. The
 * functions work on an open descriptor and start at its current position, so a test that calls
 * again on the same descriptor first seeks back to 0. The file is then read back by path and
 * compared whole, which also catches changes outside the intended fields.
 */
#include "ileditor/files/ILActionVariables.h"

#include "ileditor/vorbel/CMemoryHost.h"

#include "tests/ileditor/files/IlStoreTestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {
// MOTOR is the operand of two neighbouring records and also the comment of the second, so the
// tests can tell a repeated operand from a new one and a rename of operands from a rename of any
// matching text.
IlBytes ActionVariablesFile()
{
    return IlSection(4, 1,
                     {IlRecord(1, "LD", "START"), IlRecord(1, "AND", "MOTOR"), IlRecord(1, "OR", "MOTOR", "MOTOR"),
                      IlRecord(1, "ST", "LAMP")});
}

// An open action file, closed at the end of the test.
struct ActionVariablesFd {
    explicit ActionVariablesFd(const std::string& path) : fd(::open(path.c_str(), O_RDWR)) {}
    ~ActionVariablesFd()
    {
        // A failed open leaves -1 here, which must not be passed to close.
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
};
} // namespace

TEST(IlActionVariables, AddOffersEveryOperandToTheEnvironment)
{
    IlStoreTempFolder dir;
    CMemoryHost host;
    const ILWindowId window = host.AddWindow();
    ActionVariablesFd file(dir.Write("ACT", ActionVariablesFile()));
    ILBlockId block = 0;
    std::uint32_t count = 0;
    ASSERT_EQ(ILActionVariables::AddILActionVariable(host, window, block, count, file.fd), 1);
    // The stand-in keeps each name once.
    EXPECT_EQ(count, 3u);
    ASSERT_NE(block, 0u);
    // The view's data is read between this lock and the unlock at the end.
    const ILBlockView view = host.BlockLock(block);
    // The variables follow a head that counts them (room for a clip block's tag and count), one
    // 149-byte variable record each; the window declares none of them, so each holds its name only.
    ASSERT_EQ(view.size, CMemoryHost::kILClipHeadBytes + 3u * 149u);
    EXPECT_EQ(ILGetU32(view.data), 3u);
    // The first name lies at 25 and the others follow in steps of 149: 25 + 149 = 174 and 25 + 298
    // = 323. The order is that of first appearance in the section.
    EXPECT_STREQ(reinterpret_cast<const char*>(view.data + 25), "START");
    EXPECT_STREQ(reinterpret_cast<const char*>(view.data + 174), "MOTOR");
    EXPECT_STREQ(reinterpret_cast<const char*>(view.data + 323), "LAMP");
    for (const std::size_t at : {25u, 174u, 323u})
        EXPECT_EQ(ILLoadRecord<ILVariableRecord>(view.data + at).typeCode.get(), CMemoryHost::kILClipUndeclaredType);
    host.BlockUnlock(block);
}

TEST(IlActionVariables, ChangeRenamesConsecutiveRecordsInPlace)
{
    IlStoreTempFolder dir;
    const std::string path = dir.Write("ACT", ActionVariablesFile());
    {
        ActionVariablesFd file(path);
        EXPECT_EQ(ILActionVariables::ChangeILActionVariable("MOTOR", "PUMP", file.fd), 1);
    }
    // Both MOTOR operands change, while the comment MOTOR of the OR record stays.
    const IlBytes expected = IlSection(4, 1,
                                       {IlRecord(1, "LD", "START"), IlRecord(1, "AND", "PUMP"),
                                        IlRecord(1, "OR", "PUMP", "MOTOR"), IlRecord(1, "ST", "LAMP")});
    EXPECT_EQ(IlStoreTempFolder::Read(path), expected);
}

TEST(IlActionVariables, ChangeIsCaseSensitive)
{
    IlStoreTempFolder dir;
    const std::string path = dir.Write("ACT", ActionVariablesFile());
    ActionVariablesFd file(path);
    // Finding nothing to rename still counts as success: the result is 1 and the file keeps its
    // bytes.
    EXPECT_EQ(ILActionVariables::ChangeILActionVariable("motor", "PUMP", file.fd), 1);
    EXPECT_EQ(IlStoreTempFolder::Read(path), ActionVariablesFile());
}

TEST(IlActionVariables, ANewNameLongerThanAnOperandIsRefused)
{
    IlStoreTempFolder dir;
    const std::string path = dir.Write("ACT", ActionVariablesFile());
    ActionVariablesFd file(path);
    // This name has 20 letters, which would fill the 20-byte operand field and leave no room for
    // the terminator. The one tried next has 19 and just fits.
    EXPECT_EQ(ILActionVariables::ChangeILActionVariable("MOTOR", "ABCDEFGHIJKLMNOPQRST", file.fd), 0);
    EXPECT_EQ(IlStoreTempFolder::Read(path), ActionVariablesFile());
    ASSERT_EQ(::lseek(file.fd, 0, SEEK_SET), 0);
    EXPECT_EQ(ILActionVariables::ChangeILActionVariable("MOTOR", "ABCDEFGHIJKLMNOPQRS", file.fd), 1);
    ASSERT_EQ(::lseek(file.fd, 0, SEEK_SET), 0);
    // The lookup matches the full 19-letter name, so the rename did not cut it.
    EXPECT_EQ(ILActionVariables::DeleteILActionVariable("ABCDEFGHIJKLMNOPQRS", file.fd), 1);
}

TEST(IlActionVariables, ChangeStartsAtTheFilesPosition)
{
    IlStoreTempFolder dir;
    IlBytes file(5, 0x11);
    const IlBytes section = ActionVariablesFile();
    file.insert(file.end(), section.begin(), section.end());
    const std::string path = dir.Write("ACT", file);
    ActionVariablesFd fd(path);
    ASSERT_EQ(::lseek(fd.fd, 5, SEEK_SET), 5);
    EXPECT_EQ(ILActionVariables::ChangeILActionVariable("LAMP", "BELL", fd.fd), 1);
    const IlBytes out = IlStoreTempFolder::Read(path);
    // The operand of the fourth record: 5 leading bytes, 4 of section header, three records of 65
    // and 20 bytes into the record, 224 in all.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&out[5 + 4 + 3 * 65 + 20])), "BELL");
}

TEST(IlActionVariables, DeleteFindsAnOperandOrGivesZero)
{
    IlStoreTempFolder dir;
    const std::string path = dir.Write("ACT", ActionVariablesFile());
    ActionVariablesFd file(path);
    // A result of 1 tells that the operand was found. The file is left as it was, as the
    // comparison at the end shows.
    EXPECT_EQ(ILActionVariables::DeleteILActionVariable("LAMP", file.fd), 1);
    ASSERT_EQ(::lseek(file.fd, 0, SEEK_SET), 0);
    EXPECT_EQ(ILActionVariables::DeleteILActionVariable("NOWHERE", file.fd), 0);
    EXPECT_EQ(IlStoreTempFolder::Read(path), ActionVariablesFile());
}

TEST(IlActionVariables, UnsoundSectionsAreNotRead)
{
    IlStoreTempFolder dir;
    CMemoryHost host;
    const ILWindowId window = host.AddWindow();
    // 40 records would need 4 + 40 * 65 = 2604 bytes, but the file has 69. In the next case 0x8000
    // is -32768 when the count is read as a signed 16-bit number.
    const IlBytes beyond = IlSection(40, 1, {IlRecord(1, "LD", "START")});
    const IlBytes negative = IlSection(0x8000, 1, {IlRecord(1, "LD", "START")});
    for (const IlBytes& bytes : {beyond, negative}) {
        const std::string path = dir.Write("ACT", bytes);
        ActionVariablesFd file(path);
        ILBlockId block = 0;
        std::uint32_t count = 0;
        EXPECT_EQ(ILActionVariables::AddILActionVariable(host, window, block, count, file.fd), 0);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(ILActionVariables::ChangeILActionVariable("START", "GO", file.fd), 0);
        EXPECT_EQ(ILActionVariables::DeleteILActionVariable("START", file.fd), 0);
        EXPECT_EQ(IlStoreTempFolder::Read(path), bytes);
    }
}
