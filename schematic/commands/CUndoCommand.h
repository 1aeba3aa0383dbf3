#pragma once
// An undoable command. Execute hands the command to the undo manager, which owns it from then on;
// the manager commits the newest command before it accepts another one, so a command can be
// extended (the move of a drag) until the next one arrives.
#include <cstdint>
#include <string>

class CUndoManager;

class CUndoCommand {
public:
    // owner: the undo manager's owner the command belongs to (a document); not owned.
    CUndoCommand(CUndoManager* manager, const void* owner, std::int32_t nameId, bool submit = true);
    virtual ~CUndoCommand();
    CUndoCommand(const CUndoCommand&) = delete;
    CUndoCommand& operator=(const CUndoCommand&) = delete;

    virtual void Execute();
    virtual void Undo();
    virtual void Redo();
    virtual void Commit();
    virtual bool IsUndone() const { return m_bUndone != 0; }

    bool IsCommitted() const { return m_bCommitted != 0; }
    bool IsExecuted() const { return m_bExecuted != 0; }
    const std::string& GetName() const { return m_strName; }
    std::int32_t GetNameId() const { return m_nNameId; }
    const void* GetOwner() const { return m_pOwner; }
    CUndoManager* GetManager() const { return m_pManager; }

    // The manager is going away before the command; nothing is handed to it from now on.
    void DetachManager() { m_pManager = nullptr; }

    // The names of the string table entries 10001 to 10008; empty for any other id.
    static std::string LoadName(std::int32_t id);

protected:
    std::string m_strName;
    const void* m_pOwner;
    CUndoManager* m_pManager;
    std::uint8_t m_bSubmit;
    std::uint8_t m_bCommitted = 0;
    std::uint8_t m_bUndone = 0;
    std::int32_t m_nNameId;
    std::uint8_t m_bExecuted = 0;
};
