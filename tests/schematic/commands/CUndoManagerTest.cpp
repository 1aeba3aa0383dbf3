/*
 * Runs the undo manager with commands that write each call and their own deletion into a string
 * log. Two records are then compared with expectations: the log, which shows what the manager did
 * to the commands and in which order, and the notifications, which show what it told the owner. An
 * owner is known by its address alone, so plain integers serve as owners. A command reaches the
 * manager through Execute, and from then on the manager decides when it is deleted.
 */
#include "schematic/commands/CUndoCommand.h"
#include "schematic/commands/CUndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records what happens to it in a shared log, so tests can see order and deletion.
class CLogCommand : public CUndoCommand {
public:
    CLogCommand(CUndoManager* manager, const void* owner, int tag, std::vector<std::string>* log)
        : CUndoCommand(manager, owner, 10002), m_tag(tag), m_log(log)
    {
    }
    ~CLogCommand() override { m_log->push_back("delete " + std::to_string(m_tag)); }
    void Undo() override
    {
        // The base class acts first, so an entry in the log means its part of the call has already
        // returned.
        CUndoCommand::Undo();
        m_log->push_back("undo " + std::to_string(m_tag));
    }
    void Redo() override
    {
        CUndoCommand::Redo();
        m_log->push_back("redo " + std::to_string(m_tag));
    }
    void Commit() override
    {
        CUndoCommand::Commit();
        m_log->push_back("commit " + std::to_string(m_tag));
    }

private:
    int m_tag;
    std::vector<std::string>* m_log;
};

class UndoManagerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the address of m_owner with a limit of 25 commands. The callback checks owner
        // and sender on each notification it gets, so the tests of this fixture make those checks
        // without asking for them.
        m_manager.Register(&m_owner, 25, [this](const void* owner, const CUndoNotification& n) {
            EXPECT_EQ(owner, &m_owner);
            EXPECT_EQ(n.m_pSender, &m_manager);
            m_notes.push_back(n);
            m_modified = n.m_bModified != 0;
        });
    }
    // The raw pointer has no owner until Execute hands the command to the manager; a command that
    // is made but not executed would leak.
    CLogCommand* Make(int tag) { return new CLogCommand(&m_manager, &m_owner, tag, &m_log); }
    void Run(int tag) { Make(tag)->Execute(); }
    bool Contains(const std::string& entry) const
    {
        return std::find(m_log.begin(), m_log.end(), entry) != m_log.end();
    }

    // The log outlives the manager: the commands write into it when they die.
    int m_owner = 0;
    std::vector<std::string> m_log;
    std::vector<CUndoNotification> m_notes;
    bool m_modified = false;
    // Declared last and so destroyed first: its remaining commands log their deletion while m_log
    // still exists.
    CUndoManager m_manager;
};

} // namespace

TEST_F(UndoManagerFixture, TwentySixthCommandDropsTheFirstAndStaysModifiedAfterUndoingAll)
{
    for (int i = 1; i <= 25; ++i)
        Run(i);
    EXPECT_FALSE(Contains("delete 1"));
    Run(26);
    EXPECT_TRUE(Contains("delete 1"));
    EXPECT_FALSE(Contains("delete 2"));
    EXPECT_TRUE(m_manager.CanUndo(&m_owner, 25));
    EXPECT_FALSE(m_manager.CanUndo(&m_owner, 26));
    // Undoing the 25 commands left still leaves the effect of command 1 in place. The state saved
    // at the start can't be reached any more, so the owner stays modified at depth 0.
    m_manager.Undo(&m_owner, 25);
    EXPECT_TRUE(m_modified);
    EXPECT_EQ(m_notes.back().m_nMessage, CUndoManager::MsgUndo);
    EXPECT_EQ(m_notes.back().m_nCount, 25);
}

TEST_F(UndoManagerFixture, DoThenUndoIsNotModified)
{
    Run(1);
    EXPECT_TRUE(m_modified);
    EXPECT_EQ(m_notes.back().m_nMessage, CUndoManager::MsgDo);
    EXPECT_EQ(m_notes.back().m_nCount, 1);
    // The save point starts at depth 0, so one command makes the owner modified and undoing it
    // brings back the saved state.
    m_manager.Undo(&m_owner, 1);
    EXPECT_FALSE(m_modified);
    m_manager.Redo(&m_owner, 1);
    EXPECT_TRUE(m_modified);
    EXPECT_EQ(m_notes.back().m_nMessage, CUndoManager::MsgRedo);
}

TEST_F(UndoManagerFixture, NewCommandAfterUndoEmptiesTheRedoQueueAndFreesItsCommands)
{
    Run(1);
    Run(2);
    m_manager.Undo(&m_owner, 2);
    EXPECT_TRUE(m_manager.CanRedo(&m_owner, 2));
    Run(3);
    EXPECT_FALSE(m_manager.CanRedo(&m_owner, 1));
    EXPECT_TRUE(Contains("delete 1"));
    EXPECT_TRUE(Contains("delete 2"));
    EXPECT_FALSE(Contains("delete 3"));
}

TEST_F(UndoManagerFixture, UndoAndRedoRunNewestFirstAndCommitBeforeUndo)
{
    Run(1); // committed when 2 arrives
    Run(2);
    m_log.clear();
    // Command 1 was committed when 2 arrived, so just the newest command still needs its commit
    // before it is undone. The redo below runs in the order of first execution, 1 and then 2.
    m_manager.Undo(&m_owner, 2);
    EXPECT_EQ(m_log, (std::vector<std::string>{"commit 2", "undo 2", "undo 1"}));
    m_log.clear();
    m_manager.Redo(&m_owner, 2);
    EXPECT_EQ(m_log, (std::vector<std::string>{"redo 1", "redo 2"}));
}

TEST_F(UndoManagerFixture, UndoZeroOnlyNotifiesAndCanUndoZeroIsAlwaysTrue)
{
    EXPECT_TRUE(m_manager.CanUndo(&m_owner, 0));
    EXPECT_TRUE(m_manager.CanRedo(&m_owner, 0));
    m_manager.Undo(&m_owner, 0);
    ASSERT_EQ(m_notes.size(), 1u);
    EXPECT_EQ(m_notes[0].m_nMessage, CUndoManager::MsgUndo);
    EXPECT_EQ(m_notes[0].m_nCount, 0);
    EXPECT_FALSE(m_modified);
}

TEST_F(UndoManagerFixture, NullCommandCommitsTheNewestAndKeepsBothQueues)
{
    Run(1);
    Run(2);
    m_manager.Undo(&m_owner, 1);
    // Command 2 waits in the redo queue and is deleted here, which leaves 1 and 3 to undo. The
    // null command then commits 3 and adds nothing, so the count stays 2.
    Run(3);
    m_log.clear();
    m_manager.Do(&m_owner, nullptr);
    EXPECT_EQ(m_log, (std::vector<std::string>{"commit 3"}));
    EXPECT_EQ(m_manager.FindStack(&m_owner)->GetUndoCount(), 2u);
    EXPECT_EQ(m_notes.back().m_nMessage, CUndoManager::MsgDo);
}

TEST_F(UndoManagerFixture, RequestsBeyondTheQueuesAreClamped)
{
    Run(1);
    Run(2);
    // Seven are asked for and two exist: both are undone, and the notification carries 2, not 7.
    m_manager.Undo(&m_owner, 7);
    EXPECT_EQ(m_manager.FindStack(&m_owner)->GetRedoCount(), 2u);
    EXPECT_EQ(m_notes.back().m_nCount, 2);
    EXPECT_FALSE(m_modified);
    m_manager.Redo(&m_owner, 9);
    EXPECT_EQ(m_manager.FindStack(&m_owner)->GetUndoCount(), 2u);
    EXPECT_TRUE(m_modified);
}

TEST_F(UndoManagerFixture, ReRegisteringWithALowerLimitDropsTheOldestAndForgetsTheSavePoint)
{
    for (int i = 1; i <= 5; ++i)
        Run(i);
    // Of five commands, 3 to 5 remain. The save point 0 lay before command 1 and becomes -1, a
    // depth that no undo can reach.
    m_manager.Register(&m_owner, 3,
                       [this](const void*, const CUndoNotification& n) { m_modified = n.m_bModified != 0; });
    EXPECT_TRUE(Contains("delete 1"));
    EXPECT_TRUE(Contains("delete 2"));
    EXPECT_FALSE(Contains("delete 3"));
    EXPECT_EQ(m_manager.FindStack(&m_owner)->GetLimit(), 3);
    EXPECT_EQ(m_manager.FindStack(&m_owner)->GetSavePoint(), -1);
    m_manager.Undo(&m_owner, 3);
    EXPECT_TRUE(m_modified);
}

TEST_F(UndoManagerFixture, ReRegisteringWithLimitZeroSetsTheSavePointToMinusOne)
{
    m_manager.Register(&m_owner, 0, nullptr);
    EXPECT_EQ(m_manager.FindStack(&m_owner)->GetSavePoint(), -1);
}

TEST_F(UndoManagerFixture, SavePointFollowsASaveAndUndoingBackToItIsNotModified)
{
    Run(1);
    Run(2);
    m_manager.SetSavePoint(&m_owner);
    EXPECT_FALSE(m_manager.IsModified(&m_owner));
    // The save was at depth 2. The depths that follow are 1, 2, 3 and 2, and the owner counts as
    // unmodified exactly where the depth is 2.
    m_manager.Undo(&m_owner, 1);
    EXPECT_TRUE(m_modified);
    m_manager.Redo(&m_owner, 1);
    EXPECT_FALSE(m_modified);
    Run(3);
    EXPECT_TRUE(m_modified);
    m_manager.Undo(&m_owner, 1);
    EXPECT_FALSE(m_modified);
}

TEST_F(UndoManagerFixture, SavedStateLostWithTheRedoQueueNeverCountsAsSavedAgain)
{
    Run(1);
    Run(2);
    m_manager.SetSavePoint(&m_owner); // depth 2
    m_manager.Undo(&m_owner, 1);
    Run(3); // depth 2 again, but another state
    EXPECT_TRUE(m_modified);
    EXPECT_EQ(m_manager.FindStack(&m_owner)->GetSavePoint(), -1);
}

TEST_F(UndoManagerFixture, UnregisterDeletesEveryCommandAndLaterCallsDoNothing)
{
    Run(1);
    Run(2);
    m_manager.Undo(&m_owner, 1);
    // Command 1 is in the undo queue and 2 in the redo queue, so this shows that both queues are
    // emptied. Afterwards even a request for zero steps is refused, unlike for a registered owner.
    m_manager.Unregister(&m_owner);
    EXPECT_TRUE(Contains("delete 1"));
    EXPECT_TRUE(Contains("delete 2"));
    EXPECT_FALSE(m_manager.CanUndo(&m_owner, 0));
    EXPECT_FALSE(m_manager.CanRedo(&m_owner, 0));
    m_manager.Undo(&m_owner, 1); // no stack, no crash
    m_manager.Unregister(&m_owner);
}

TEST(UndoManager, CommandOfAnUnknownOwnerIsKeptAliveUntilTheManagerDies)
{
    std::vector<std::string> log;
    {
        CUndoManager manager;
        int stranger = 0;
        auto* command = new CLogCommand(&manager, &stranger, 1, &log);
        // No stack exists for this owner, yet the command is marked as executed and kept. The log
        // stays empty until the inner scope ends and the manager deletes it.
        command->Execute();
        EXPECT_TRUE(command->IsExecuted());
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"delete 1"}));
}

TEST(UndoManager, OwnersKeepSeparateHistories)
{
    std::vector<std::string> log;
    CUndoManager manager;
    int a = 0, b = 0;
    manager.Register(&a, 25, nullptr);
    manager.Register(&b, 25, nullptr);
    (new CLogCommand(&manager, &a, 1, &log))->Execute();
    EXPECT_TRUE(manager.CanUndo(&a, 1));
    EXPECT_FALSE(manager.CanUndo(&b, 1));
    EXPECT_TRUE(manager.IsModified(&a));
    EXPECT_FALSE(manager.IsModified(&b));
}

TEST(UndoManager, CommandHandedInTwiceIsOwnedOnce)
{
    std::vector<std::string> log;
    CUndoManager manager;
    int owner = 0;
    manager.Register(&owner, 25, nullptr);
    auto* command = new CLogCommand(&manager, &owner, 1, &log);
    command->Execute();
    // Execute has already given the command to the manager, so this second unique_ptr names the
    // same object. The manager has to notice that, or the command would be listed and deleted
    // twice.
    manager.Do(&owner, std::unique_ptr<CUndoCommand>(command));
    EXPECT_EQ(manager.FindStack(&owner)->GetUndoCount(), 1u);
    EXPECT_TRUE(manager.HoldsCommand(&owner, command));
}

TEST(UndoCommand, NamesComeFromTheStringTable)
{
    // Both 0 and 10009, the first number after the known ones, give an empty name.
    const std::pair<int, const char*> table[] = {
        {10001, "Add"},    {10002, "Move"},  {10003, "Cut"},    {10004, "Paste"}, {10005, "Clear"},
        {10006, "Delete"}, {10007, "Clone"}, {10008, "Rotate"}, {0, ""},          {10009, ""}};
    for (const auto& [id, name] : table)
        EXPECT_EQ(CUndoCommand::LoadName(id), name) << id;
}
