// The find and replace dialogs' state block: its history step and its round trip through the
// environment's profile.
#include "ileditor/find/ILFind.h"
#include "ileditor/files/ILStrings.h"
#include "tests/ileditor/host/FakeILHost.h"

#include <gtest/gtest.h>

namespace {

// Entry 0 is the pending text of the dialog and the later entries are the history, newest first,
// so the expected lists below read in that order.
std::vector<std::string> IlHistory(const ILDlgStatusBlock& block, int list)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kILDlgHistoryEntries; ++i) {
        out.push_back(ILDlgHistoryEntry(block, list, i));
    }
    return out;
}

TEST(IlFindDlgStatus, SameTextTwiceKeepsOneHistoryEntry)
{
    ILDlgStatusBlock block{};
    ILSetDlgHistoryEntry(block, kILDlgListFind, 0, "START");
    PushDlgStatusHistory(block);
    ILSetDlgHistoryEntry(block, kILDlgListFind, 0, "START");
    PushDlgStatusHistory(block);
    // The second push finds START already newest and leaves the block alone, so the text stays in
    // entry 0 as well as in entry 1.
    EXPECT_EQ(IlHistory(block, kILDlgListFind),
              (std::vector<std::string>{"START", "START", "", "", "", "", "", "", "", ""}));
}

TEST(IlFindDlgStatus, TenthNewTextPushesOutTheOldestInEveryList)
{
    ILDlgStatusBlock block{};
    // Entry 0 is emptied when its text moves on, which leaves nine places for ten texts: T1 drops
    // out and T2 ends up last.
    for (int i = 1; i <= 10; ++i) {
        for (int list = kILDlgListA; list <= kILDlgListReplace; ++list) {
            ILSetDlgHistoryEntry(block, list, 0, "T" + std::to_string(i));
        }
        PushDlgStatusHistory(block);
    }
    for (int list = kILDlgListA; list <= kILDlgListReplace; ++list) {
        EXPECT_EQ(IlHistory(block, list),
                  (std::vector<std::string>{"", "T10", "T9", "T8", "T7", "T6", "T5", "T4", "T3", "T2"}));
    }
}

TEST(IlFindDlgStatus, EmptyPendingTextChangesNothing)
{
    ILDlgStatusBlock block{};
    // Only the history is filled and entry 0 is empty; a push that still shifted would move OLD to
    // entry 2.
    ILSetDlgHistoryEntry(block, kILDlgListReplace, 1, "OLD");
    const ILDlgStatusBlock before = block;
    PushDlgStatusHistory(block);
    EXPECT_EQ(block, before);
}

TEST(IlFindDlgStatus, BlockRoundTripsThroughTheProfileUnderItsKey)
{
    FakeILHost host;
    ILDlgStatusBlock block{};
    block[0] = 0xAB; // the bytes this editor does not use are kept as they are
    block[1801] = 0xCD;
    ILSetDlgOption(block, 1, 302);
    ILSetDlgOption(block, 4, 308);
    ILSetDlgHistoryEntry(block, kILDlgListFind, 0, "MOTOR");
    ASSERT_NE(DlgStatusWrite(host, "FIND", block), 0);
    // No push was called here: writing the block does it, and changes the caller's block, which is
    // why the block read back can equal it.
    EXPECT_EQ(ILDlgHistoryEntry(block, kILDlgListFind, 1), "MOTOR");

    ILDlgStatusBlock read{};
    // The keys are separate, so a block stored for one dialog is not found under the other.
    EXPECT_EQ(DlgStatusRead(host, "REPLACE", read), 0);
    ASSERT_EQ(DlgStatusRead(host, "FIND", read), 1);
    EXPECT_EQ(read, block);
    EXPECT_EQ(ILDlgOption(read, 1), 302u);
    EXPECT_EQ(ILDlgOption(read, 4), 308u);

    std::string text;
    ASSERT_EQ(host.GetPrivateProfileText(ILLoadString(16582), ILLoadString(16598), "FIND", text), 1);
    // The text has two hex digits for each byte of the block and two more for the checksum.
    EXPECT_EQ(text.size(), 2 * kILDlgStatusSize + 2);
    EXPECT_EQ(text.substr(0, 2), "AB");
}

TEST(IlFindDlgStatus, DamagedOrMisSizedBlockIsNotRead)
{
    FakeILHost host;
    ILDlgStatusBlock block{};
    block[5] = 7;
    const std::string good = EncodeILProfileStruct(block.data(), block.size());
    std::string badSum = good;
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    std::string badDigit = good;
    badDigit[10] = 'G';
    // A wrong checksum, a character that is no hex digit, one byte too few, one byte too many, and
    // no text.
    for (const std::string& text : {badSum, badDigit, good.substr(2), good + "00", std::string()}) {
        ASSERT_EQ(host.WritePrivateProfileText("Vorbel.INI", "DLGSTATUS", "FIND", text), 1);
        ILDlgStatusBlock read{};
        // A marker in the target, to show that a refused block is not partly copied over it.
        read[3] = 9;
        EXPECT_EQ(DlgStatusRead(host, "FIND", read), 0);
        EXPECT_EQ(read[3], 9); // left as it was
    }
    // The undamaged text is read under the same key, so the refusals above came from the damage
    // and not from the lookup.
    ASSERT_EQ(host.WritePrivateProfileText("Vorbel.INI", "DLGSTATUS", "FIND", good), 1);
    ILDlgStatusBlock read{};
    EXPECT_EQ(DlgStatusRead(host, "FIND", read), 1);
    EXPECT_EQ(read, block);
}

} // namespace
