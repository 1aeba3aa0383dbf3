/*
 * Passes each history call on to the stack registered for the owner and keeps track of the
 * commands alive. For an owner without a stack, undo and redo do nothing, the queries answer false
 * and its commands wait in m_orphans until the manager dies. m_live owns nothing: commands enter
 * and leave it from their own constructor and destructor.
 */
#include "schematic/commands/CUndoManager.h"

#include "schematic/commands/CUndoCommand.h"

#include <algorithm>

CUndoManager::CUndoManager() = default;

CUndoManager::~CUndoManager()
{
    // Emptied by hand while m_live still exists, since each dying command erases itself from it.
    // Left to the members' own destruction, m_live would go first, being declared after both
    // owning vectors.
    while (!m_stacks.empty())
        m_stacks.pop_back();
    m_orphans.clear();
    // Commands still alive (made but never executed) outlive us: they must not call back.
    for (const auto& [command, serial] : m_live)
        command->DetachManager();
}

std::vector<CUndoCommand*> CUndoManager::GetPendingCommands(const void* owner) const
{
    std::vector<std::pair<std::uint64_t, CUndoCommand*>> found;
    for (const auto& [command, serial] : m_live)
        if (command->GetOwner() == owner && !command->IsExecuted())
            found.emplace_back(serial, command);
    // The hash map has no useful order, so the serials supply it: commands numbered 7, 3 and 5
    // come out as 3, 5, 7.
    std::sort(found.begin(), found.end());
    std::vector<CUndoCommand*> pending;
    for (const auto& entry : found)
        pending.push_back(entry.second);
    return pending;
}

// The stacks are held by pointer, so a result stays valid while other owners register, until its
// own owner is unregistered.
CUndoStack* CUndoManager::FindStack(const void* owner) const
{
    for (const auto& stack : m_stacks)
        if (stack->GetOwner() == owner)
            return stack.get();
    return nullptr;
}

void CUndoManager::Register(const void* owner, std::int32_t limit, UndoCallback callback)
{
    if (CUndoStack* stack = FindStack(owner)) {
        stack->SetCallback(std::move(callback));
        // The history survives, cut only where it exceeds the new limit: 8 done commands under a
        // limit of 5 lose the 3 oldest, and the save point with them.
        stack->SetLimit(limit);
        return;
    }
    m_stacks.push_back(std::make_unique<CUndoStack>(this, owner, std::move(callback), limit));
}

void CUndoManager::Unregister(const void* owner)
{
    for (auto it = m_stacks.begin(); it != m_stacks.end(); ++it) {
        if ((*it)->GetOwner() == owner) {
            // Out of the vector first: a dying command must not find its stack through us.
            std::unique_ptr<CUndoStack> stack = std::move(*it);
            // erase invalidates the iterator, so the loop must end here; the commands are freed as
            // the function returns.
            m_stacks.erase(it);
            return;
        }
    }
}

void CUndoManager::Do(const void* owner, std::unique_ptr<CUndoCommand> command)
{
    if (CUndoStack* stack = FindStack(owner)) {
        stack->Do(std::move(command));
        return;
    }
    Adopt(std::move(command));
}

void CUndoManager::Adopt(std::unique_ptr<CUndoCommand> command)
{
    if (!command)
        return;
    // A command handed in twice is already ours: the second owner must not free it.
    for (const auto& orphan : m_orphans)
        if (orphan.get() == command.get()) {
            (void)command.release();
            return;
        }
    m_orphans.push_back(std::move(command));
}

bool CUndoManager::Withdraw(const void* owner, const CUndoCommand* command)
{
    CUndoStack* stack = FindStack(owner);
    return stack && stack->Withdraw(command);
}

void CUndoManager::Undo(const void* owner, std::int32_t n)
{
    if (CUndoStack* stack = FindStack(owner))
        stack->Undo(n);
}

bool CUndoManager::CanUndo(const void* owner, std::int32_t n) const
{
    const CUndoStack* stack = FindStack(owner);
    return stack && stack->CanUndo(n);
}

void CUndoManager::Redo(const void* owner, std::int32_t n)
{
    if (CUndoStack* stack = FindStack(owner))
        stack->Redo(n);
}

bool CUndoManager::CanRedo(const void* owner, std::int32_t n) const
{
    const CUndoStack* stack = FindStack(owner);
    return stack && stack->CanRedo(n);
}

void CUndoManager::SetSavePoint(const void* owner)
{
    if (CUndoStack* stack = FindStack(owner))
        stack->SetSavePoint();
}

// Compares depths, not contents: saved at depth 3, the owner is modified after two undos and
// unmodified again after two redos.
bool CUndoManager::IsModified(const void* owner) const
{
    const CUndoStack* stack = FindStack(owner);
    return stack && stack->IsModified();
}

// The pointer is only compared, never followed, so it may belong to a command already freed. A
// command in m_orphans gives false.
bool CUndoManager::HoldsCommand(const void* owner, const CUndoCommand* command) const
{
    const CUndoStack* stack = FindStack(owner);
    return stack && command && stack->Holds(command);
}
