/*
 * Checks the guards around a program's END line. Some only answer whether a line, a range or a
 * clip is free of END; the others react when END is about to go, by resetting the remembered end
 * line and deleting the program's .pci file. The tests put lines directly into a test host and use
 * a temporary folder where files matter.
 */
#include "ileditor/files/ILEndGuards.h"

#include "ileditor/files/ILLineStore.h"
#include "ileditor/host/ILWindowState.h"

#include "tests/ileditor/files/IlStoreTestHost.h"

#include <gtest/gtest.h>

namespace {
// END is at index 2 with a NOP behind it, so ranges can stop before it, include it or start after
// it.
std::vector<ILLine> EndGuardLines()
{
    return {ILMakeLine(1, "LD", "X1"), ILMakeLine(1, "ST", "Y1"), ILMakeLine(1, "END"), ILMakeLine(1, "NOP")};
}

// A clip block: u32 0 (no variable definitions), "IL", u32 count at 21, then the records.
ILBlockId EndGuardClip(IlStoreTestHost& host, std::uint32_t count, const std::vector<ILLine>& lines)
{
    // 25 bytes are the header: the count takes the last four, 21 to 24, and the records follow.
    // The count is a separate argument, so a test can claim more records than the block holds.
    IlBytes clip(25, 0);
    clip[4] = 'I';
    clip[5] = 'L';
    IlPut32(clip, 21, count);
    for (const ILLine& line : lines) {
        const IlBytes b = IlLineBytes(line);
        clip.insert(clip.end(), b.begin(), b.end());
    }
    const ILBlockId block = host.BlockAlloc(clip.size());
    const ILBlockView view = host.BlockLock(block);
    std::memcpy(view.data, clip.data(), clip.size());
    host.BlockUnlock(block);
    return block;
}
} // namespace

TEST(EndGuard, TellsTheEndLineApart)
{
    IlStoreTestHost host;
    const ILWindowId window = host.ProgramWindow("/nowhere/P.SRC");
    ILEditState state{};
    host.SetLines(window, state, EndGuardLines());
    EXPECT_EQ(ILEndGuards::IsNotILEndLine(host, window, 1), 1);
    EXPECT_EQ(ILEndGuards::IsNotILEndLine(host, window, 2), 0);
    // The program has four lines; an index past them counts as not being END.
    EXPECT_EQ(ILEndGuards::IsNotILEndLine(host, window, 99), 1);
    struct Case {
        std::int32_t first;
        std::int32_t count;
        int result;
    };
    // A range covers first up to, but not including, first + count: {0, 2} stops before END and
    // {0, 3} reaches it. A zero or negative count is an empty range. {1, 1000} runs past the last
    // line and must still find END.
    const Case cases[] = {{0, 2, 1}, {0, 3, 0}, {2, 1, 0}, {3, 1, 1}, {0, 0, 1}, {2, -1, 1}, {1, 1000, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ILEndGuards::HasNoILEndLine(host, window, c.first, c.count), c.result) << c.first << "," << c.count;
}

TEST(EndGuard, AClipWithTheEndLineIsRefused)
{
    IlStoreTestHost host;
    const ILWindowId window = host.ProgramWindow("/nowhere/P.SRC");
    EXPECT_EQ(
        ILEndGuards::ClipHasNoILEnd(host, window, EndGuardClip(host, 2, {ILMakeLine(1, "LD"), ILMakeLine(1, "ST")})),
        1);
    EXPECT_EQ(
        ILEndGuards::ClipHasNoILEnd(host, window, EndGuardClip(host, 2, {ILMakeLine(1, "LD"), ILMakeLine(1, "END")})),
        0);
    // A count past the block's end is not read: the clip is refused.
    EXPECT_EQ(ILEndGuards::ClipHasNoILEnd(host, window, EndGuardClip(host, 3, {ILMakeLine(1, "LD")})), 0);
    EXPECT_EQ(ILEndGuards::ClipHasNoILEnd(host, window, EndGuardClip(host, 0xFFFFFFFF, {})), 0);
    // Block 0 gives the same answer: a clip that cannot be read is refused, not taken to be free
    // of END.
    EXPECT_EQ(ILEndGuards::ClipHasNoILEnd(host, window, 0), 0);
}

TEST(EndGuard, ForgettingTheEndLineDeletesThePciFile)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string src = dir.Write("P.SRC", {1});
    const std::string pci = dir.Write("P.pci", {2});
    const ILWindowId window = host.ProgramWindow(src);
    ILEditState state{};
    host.SetLines(window, state, EndGuardLines());
    // Set by hand to the index of END, so that a reset can be seen.
    state.endLine = 2;
    EXPECT_EQ(ILEndGuards::ForgetILEndLine(host, window, state, 1), 0);
    EXPECT_EQ(state.endLine, 2);
    EXPECT_TRUE(IlStoreTempFolder::Exists(pci));
    EXPECT_EQ(ILEndGuards::ForgetILEndLines(host, window, state, 1, 2), 1);
    // 65535 is the value for no known end line. The source file next to the .pci file must not be
    // touched.
    EXPECT_EQ(state.endLine, 65535);
    EXPECT_FALSE(IlStoreTempFolder::Exists(pci));
    EXPECT_TRUE(IlStoreTempFolder::Exists(src));
}

TEST(EndGuard, AnActionForgetsItsProgramsPciFile)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string src = dir.Write("P.SRC", {1});
    const std::string pci = dir.Write("P.pci", {2});
    const ILWindowId program = host.ProgramWindow(src);
    // The action has its own file, A1.ACT. The .pci file belongs to the program, so its path has
    // to come from the program's window and not from the action's.
    const ILWindowId action = host.ActionWindow(program, dir.Path("A1.ACT"), 0);
    ILEditState state{};
    host.SetLines(action, state, {ILMakeLine(1, "END"), ILMakeLine(1, "NOP")});
    EXPECT_EQ(ILEndGuards::ForgetILEndLine(host, action, state, 0), 1);
    EXPECT_FALSE(IlStoreTempFolder::Exists(pci));
}
