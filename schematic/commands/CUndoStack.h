#pragma once
// The undo history of one owner: the done commands (oldest at the front) and the undone ones (most
// recently undone at the back), a size limit and the depth at which the owner counts as saved.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class CUndoCommand;
class CUndoManager;

// Handed to the owner's callback after every change of its stack.
struct CUndoNotification {
    CUndoManager* m_pSender = nullptr;
    std::uint32_t m_nMessage = 0; // CUndoManager::MsgDo, MsgUndo or MsgRedo
    std::int32_t m_nCount = 0;    // steps taken (1 for Do)
    std::uint8_t m_bModified = 0; // 1 when the owner differs from its save point
};

using UndoCallback = std::function<void(const void* owner, const CUndoNotification&)>;

class CUndoStack {
public:
    using Queue = std::deque<std::unique_ptr<CUndoCommand>>;

    CUndoStack(CUndoManager* manager, const void* owner, UndoCallback callback, std::int32_t limit);
    ~CUndoStack();
    CUndoStack(const CUndoStack&) = delete;
    CUndoStack& operator=(const CUndoStack&) = delete;

    // Takes ownership of the command; a null command only commits the newest one and notifies.
    void Do(std::unique_ptr<CUndoCommand> command);
    // Undoes and frees the newest done command when it is this one (see CUndoManager::Withdraw).
    bool Withdraw(const CUndoCommand* command);
    // Both take at most as many steps as the queue holds.
    void Undo(std::int32_t n);
    bool CanUndo(std::int32_t n) const;
    void Redo(std::int32_t n);
    bool CanRedo(std::int32_t n) const;
    void DiscardCommands(Queue& queue, std::int32_t n);
    void Notify(std::uint32_t message, std::int32_t n);
    void SetLimit(std::int32_t n);

    // The owner was saved: the current depth becomes the save point.
    void SetSavePoint() { m_nSavePoint = static_cast<std::int32_t>(m_undo.size()); }
    bool IsModified() const { return m_nSavePoint != static_cast<std::int32_t>(m_undo.size()); }
    bool Holds(const CUndoCommand* command) const;

    const void* GetOwner() const { return m_pOwner; }
    void SetCallback(UndoCallback callback) { m_callback = std::move(callback); }
    std::int32_t GetLimit() const { return m_nLimit; }
    std::int32_t GetSavePoint() const { return m_nSavePoint; }
    std::size_t GetUndoCount() const { return m_undo.size(); }
    std::size_t GetRedoCount() const { return m_redo.size(); }
    // The newest done command, or null.
    CUndoCommand* GetTopUndo() const { return m_undo.empty() ? nullptr : m_undo.back().get(); }

private:
    CUndoManager* m_pManager;
    const void* m_pOwner;
    Queue m_undo;
    Queue m_redo;
    UndoCallback m_callback;
    // Undo depth at which the owner is unchanged; -1 once that state can no longer be reached.
    std::int32_t m_nSavePoint = 0;
    std::int32_t m_nLimit;
};
