#include "schematic/commands/CUndoStack.h"

#include "schematic/commands/CUndoCommand.h"
#include "schematic/commands/CUndoManager.h"

#include <algorithm>

CUndoStack::CUndoStack(CUndoManager* manager, const void* owner, UndoCallback callback, std::int32_t limit)
    : m_pManager(manager), m_pOwner(owner), m_callback(std::move(callback)), m_nLimit(std::max(limit, 0))
{
}

CUndoStack::~CUndoStack()
{
    // Newest first, so a command that refers to an older one's objects goes before them.
    while (!m_redo.empty())
        m_redo.pop_back();
    while (!m_undo.empty())
        m_undo.pop_back();
}

bool CUndoStack::Holds(const CUndoCommand* command) const
{
    auto same = [command](const std::unique_ptr<CUndoCommand>& c) { return c.get() == command; };
    return std::any_of(m_undo.begin(), m_undo.end(), same) || std::any_of(m_redo.begin(), m_redo.end(), same);
}

void CUndoStack::Do(std::unique_ptr<CUndoCommand> owned)
{
    if (!m_undo.empty() && !m_undo.back()->IsCommitted())
        m_undo.back()->Commit();
    // A command handed in twice is already ours; taking it again would free it twice.
    if (!owned || Holds(owned.get())) {
        (void)owned.release();
        Notify(CUndoManager::MsgDo, 1);
        return;
    }
    DiscardCommands(m_redo, static_cast<std::int32_t>(m_redo.size()));
    // The saved state lay among the undone commands: it cannot be reached any more.
    if (m_nSavePoint > static_cast<std::int32_t>(m_undo.size()))
        m_nSavePoint = -1;
    // Even a limit of 0 keeps the newest command: the one executing must outlive its own Execute.
    if (static_cast<std::int32_t>(m_undo.size()) >= std::max(m_nLimit, 1)) {
        m_nSavePoint = -1;
        DiscardCommands(m_undo, 1);
    }
    m_undo.push_back(std::move(owned));
    Notify(CUndoManager::MsgDo, 1);
}

void CUndoStack::Undo(std::int32_t n)
{
    n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(m_undo.size()));
    for (std::int32_t i = 0; i < n; ++i) {
        std::unique_ptr<CUndoCommand> command = std::move(m_undo.back());
        m_undo.pop_back();
        if (!command->IsCommitted())
            command->Commit();
        command->Undo();
        m_redo.push_back(std::move(command));
    }
    Notify(CUndoManager::MsgUndo, n);
}

bool CUndoStack::Withdraw(const CUndoCommand* command)
{
    if (!command || m_undo.empty() || m_undo.back().get() != command)
        return false;
    std::unique_ptr<CUndoCommand> withdrawn = std::move(m_undo.back());
    m_undo.pop_back();
    if (!withdrawn->IsCommitted())
        withdrawn->Commit();
    withdrawn->Undo();
    // A save point above the command's depth described a state that held it: gone with it.
    if (m_nSavePoint > static_cast<std::int32_t>(m_undo.size()))
        m_nSavePoint = -1;
    withdrawn.reset();
    Notify(CUndoManager::MsgUndo, 1);
    return true;
}

bool CUndoStack::CanUndo(std::int32_t n) const
{
    return static_cast<std::int64_t>(m_undo.size()) >= n;
}

void CUndoStack::Redo(std::int32_t n)
{
    n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(m_redo.size()));
    for (std::int32_t i = 0; i < n; ++i) {
        std::unique_ptr<CUndoCommand> command = std::move(m_redo.back());
        m_redo.pop_back();
        command->Redo();
        m_undo.push_back(std::move(command));
    }
    Notify(CUndoManager::MsgRedo, n);
}

bool CUndoStack::CanRedo(std::int32_t n) const
{
    return static_cast<std::int64_t>(m_redo.size()) >= n;
}

void CUndoStack::DiscardCommands(Queue& queue, std::int32_t n)
{
    for (std::int32_t i = 0; i < n && !queue.empty(); ++i) {
        // Out of the queue before it dies, so its destructor never sees itself listed.
        std::unique_ptr<CUndoCommand> command = std::move(queue.front());
        queue.pop_front();
    }
}

void CUndoStack::Notify(std::uint32_t message, std::int32_t n)
{
    if (!m_callback)
        return;
    CUndoNotification notification;
    notification.m_pSender = m_pManager;
    notification.m_nMessage = message;
    notification.m_nCount = n;
    notification.m_bModified = IsModified() ? 1 : 0;
    m_callback(m_pOwner, notification);
}

void CUndoStack::SetLimit(std::int32_t n)
{
    n = std::max(n, 0);
    const auto undoSize = static_cast<std::int32_t>(m_undo.size());
    if (undoSize > n) {
        DiscardCommands(m_undo, undoSize - n);
        m_nSavePoint = -1;
    }
    const auto redoSize = static_cast<std::int32_t>(m_redo.size());
    if (redoSize > n) {
        DiscardCommands(m_redo, redoSize - n);
        // The oldest undone commands lead furthest away; a save point out there is gone.
        if (m_nSavePoint > static_cast<std::int32_t>(m_undo.size() + m_redo.size()))
            m_nSavePoint = -1;
    }
    m_nLimit = n;
    if (m_nSavePoint >= n)
        m_nSavePoint = -1;
}
